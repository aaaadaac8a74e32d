// The page's key presses as the program reads them (web/keyboard.cpp): the physical key's USB HID
// usage, the modifiers, the character typed and the key's own character. Built into fieldmenu.js
// ahead of page.js.
var fieldmenuKeyOf, fieldmenuUsageOfCode;
(function () {
  'use strict';
  // KeyboardEvent.code to the USB HID usage of the same physical key (keyboard page).
  const kUsageOfCode = (function () {
    // A table, kept in rows.
    // prettier-ignore
    const usages = {
      Enter: 0x28, Escape: 0x29, Backspace: 0x2a, Tab: 0x2b, Space: 0x2c, Minus: 0x2d,
      Equal: 0x2e, BracketLeft: 0x2f, BracketRight: 0x30, Backslash: 0x31, Semicolon: 0x33,
      Quote: 0x34, Backquote: 0x35, Comma: 0x36, Period: 0x37, Slash: 0x38, CapsLock: 0x39,
      PrintScreen: 0x46, ScrollLock: 0x47, Pause: 0x48, Insert: 0x49, Home: 0x4a, PageUp: 0x4b,
      Delete: 0x4c, End: 0x4d, PageDown: 0x4e, ArrowRight: 0x4f, ArrowLeft: 0x50,
      ArrowDown: 0x51, ArrowUp: 0x52, NumLock: 0x53, NumpadDivide: 0x54, NumpadMultiply: 0x55,
      NumpadSubtract: 0x56, NumpadAdd: 0x57, NumpadEnter: 0x58, Numpad0: 0x62,
      NumpadDecimal: 0x63, IntlBackslash: 0x64, ContextMenu: 0x65, ControlLeft: 0xe0,
      ShiftLeft: 0xe1, AltLeft: 0xe2, MetaLeft: 0xe3, ControlRight: 0xe4, ShiftRight: 0xe5,
      AltRight: 0xe6, MetaRight: 0xe7,
    };
    for (let i = 0; i < 26; ++i) usages['Key' + String.fromCharCode(65 + i)] = 0x04 + i;
    for (let i = 1; i <= 9; ++i) usages['Digit' + i] = 0x1e + i - 1;
    usages.Digit0 = 0x27;
    for (let i = 1; i <= 12; ++i) usages['F' + i] = 0x3a + i - 1;
    for (let i = 1; i <= 9; ++i) usages['Numpad' + i] = 0x59 + i - 1;
    return usages;
  })();

  const kKeypadWithNumLock = /^Numpad[0-9]$|^NumpadDecimal$/;
  // Modifier bits as web/keyboard.cpp reads them; AltGr counts as the right Alt key.
  const kShift = 1,
    kCtrl = 2,
    kLeftAlt = 4,
    kRightAlt = 8;
  // The character the key typed: the key's name when it is one character. With NumLock off the
  // keypad's digit keys name a movement instead and so type nothing; where a browser leaves such
  // a key unidentified, the NumLock state says which it was.
  function typedText(event) {
    if ([...event.key].length === 1) return event.key;
    if (
      event.key === 'Unidentified' &&
      kKeypadWithNumLock.test(event.code) &&
      event.getModifierState('NumLock')
    ) {
      return event.code === 'NumpadDecimal' ? '.' : event.code.slice(-1);
    }
    return '';
  }

  // The key's character without Shift, which Ctrl combinations go by.
  function layoutChar(text, shift) {
    if (text.length !== 1 || text.charCodeAt(0) >= 0x7f) return 0;
    const lower = text.toLowerCase();
    if (lower !== text.toUpperCase()) return lower.charCodeAt(0); // a letter
    return shift ? 0 : text.charCodeAt(0);
  }

  function modifiersOf(event) {
    // AltGr comes as Ctrl+Alt on some systems; it is neither of them here.
    const altGr = event.getModifierState('AltGraph');
    return (
      (event.shiftKey ? kShift : 0) |
      (event.ctrlKey && !altGr ? kCtrl : 0) |
      (event.altKey && !altGr ? kLeftAlt : 0) |
      (altGr ? kRightAlt : 0)
    );
  }

  fieldmenuUsageOfCode = (code) => kUsageOfCode[code] || 0;
  fieldmenuKeyOf = function (event) {
    const text = typedText(event);
    return {
      usage: fieldmenuUsageOfCode(event.code),
      modifiers: modifiersOf(event),
      layoutChar: layoutChar(text, event.shiftKey),
      text,
    };
  };
})();
