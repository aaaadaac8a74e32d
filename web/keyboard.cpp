// The page's key presses as PC key texts on the key queue, through the same key bindings as the
// window's; the page's own keys (the help, speech, the repeat) and the help that any key closes.
#include "platform/host/keys/key_queue.h"
#include "platform/host/keys/keys.h"
#include "platform/input/key_bindings.h"
#include "platform/input/keys_in_effect.h"
#include "platform/input/pc_keys.h"
#include "platform/input/window_actions.h"
#include "platform/input/window_keys.h"
#include "platform/speech/narration.h"
#include "web/backend_internal.h"

namespace web_backend {

namespace {

constexpr std::uint8_t kShiftBit = 1;
constexpr std::uint8_t kCtrlBit = 2;
constexpr std::uint8_t kLeftAltBit = 4;
constexpr std::uint8_t kRightAltBit = 8;  // AltGr

// clang-format off
// Fills the key and returns true, or returns false when no key is waiting.
EM_JS(bool, PageTakeKey, (PageKey* key), { return fieldmenuPage.takeKey(key); });
EM_JS(bool, PageHasGamepad, (), { return fieldmenuPage.hasGamepad(); });
// clang-format on

PcKeyEvent DescribeKey(const PageKey& key) {
  HeldModifiers held;
  held.shift = (key.modifiers & kShiftBit) != 0;
  held.ctrl = (key.modifiers & kCtrlBit) != 0;
  held.left_alt = (key.modifiers & kLeftAltBit) != 0;
  held.right_alt = (key.modifiers & kRightAltBit) != 0;
  return PcKeyEventOfHidUsage(key.usage, static_cast<unsigned char>(key.layout_char), held,
                              key.text);
}

// A key as the window would give it, through the same key bindings (the PC keyboard's, or the
// modern keys); a gamepad button through the shared pad texts.
std::optional<std::string> PageKeyText(const PageKey& key) {
  if (key.pad_button < 0) return BoundKeyText(DescribeKey(key), CurrentKeyBindings());
  return PadButtonText(key.pad_button);
}

void ShowPageHelp() {
  const HelpFor help{.place = KeyPlace::kPage, .controller = PageHasGamepad()};
  page.help_rows = HelpRows(help, CurrentKeyBindings());
  page.help_changed = true;
  AnnounceAside(HelpWords(help, CurrentKeyBindings()));
}

// Full-screen is the page script's, which alone may ask the browser for it.
constexpr WindowActionHandlers kPageActions{.help = ShowPageHelp, .speech = ToggleNarration};

// Any key or button closes the help and does nothing else; the page's own keys (the table in
// platform/input/window_keys.h: the help, speech on or off, the repeat, the whole screen) act here.
// True when the key was one of these.
bool HandlePageOwnKey(const PageKey& key) {
  if (!page.help_rows.empty()) {
    page.help_rows.clear();
    page.help_changed = true;
    return true;
  }
  if (key.pad_button >= 0) return false;
  const WindowKey* own =
      WindowKeyOfPress(key.usage, (key.modifiers & kLeftAltBit) != 0, KeyPlace::kPage);
  if (own == nullptr || !WindowKeyActs(*own, CurrentKeyBindings())) return false;
  return RunWindowAction(own->action, kPageActions);
}

}  // namespace

// Keys typed while redirected input drives the program are dropped, as in the window.
bool TakePageKeys() {
  PageKey key;
  bool took_any = false;
  while (PageTakeKey(&key)) {
    took_any = true;
    if (HandlePageOwnKey(key) || InputIsRedirected()) continue;
    key.text[sizeof key.text - 1] = '\0';
    const std::optional<std::string> text = PageKeyText(key);
    if (text) QueueKey(*text);
  }
  return took_any;
}

}  // namespace web_backend
