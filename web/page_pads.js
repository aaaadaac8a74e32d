// The page's gamepads: polled while one is connected, their presses queued as the program's pad
// keys. Built into fieldmenu.js ahead of page.js, which starts it with the page's key queue.
function fieldmenuPads(queueKey, running) {
  'use strict';
  // The browsers' standard gamepad layout. The left stick counts as the d-pad, so it gives what
  // the d-pad's buttons give; a held direction repeats like a held key.
  const kPadUp = 12,
    kPadDown = 13,
    kPadLeft = 14,
    kPadRight = 15;
  const kStickDeadZone = 0.5;
  // button -> when it next repeats; the repeat's pace is the window's, which the program hands
  // over when it opens the page (platform/input/pad_keys.h), so nothing repeats before that.
  const pads = {held: new Map(), polling: false, repeatDelay_ms: NaN, repeatInterval_ms: NaN};

  function pressedButtons(pad) {
    const pressed = new Set();
    pad.buttons.forEach((button, index) => {
      if (button.pressed) pressed.add(index);
    });
    const [x = 0, y = 0] = pad.axes;
    if (y < -kStickDeadZone) pressed.add(kPadUp);
    if (y > kStickDeadZone) pressed.add(kPadDown);
    if (x < -kStickDeadZone) pressed.add(kPadLeft);
    if (x > kStickDeadZone) pressed.add(kPadRight);
    return pressed;
  }

  const kRepeating = new Set([kPadUp, kPadDown, kPadLeft, kPadRight]);

  function pollPads(now) {
    const pressed = new Set();
    for (const pad of navigator.getGamepads()) {
      if (pad) pressedButtons(pad).forEach((button) => pressed.add(button));
    }
    for (const button of pads.held.keys()) {
      if (!pressed.has(button)) pads.held.delete(button);
    }
    for (const button of pressed) {
      const due = pads.held.get(button);
      if (due === undefined) {
        pads.held.set(button, now + pads.repeatDelay_ms);
        queueKey(0, 0, 0, '', button);
      } else if (kRepeating.has(button) && now >= due) {
        pads.held.set(button, due + pads.repeatInterval_ms);
        queueKey(0, 0, 0, '', button);
      }
    }
    // Polled only while a pad is connected, so an idle page without one runs no loop at all.
    pads.polling = running() && [...navigator.getGamepads()].some((pad) => pad);
    if (pads.polling) requestAnimationFrame(pollPads);
  }

  function onConnected() {
    if (pads.polling) return;
    pads.polling = true;
    requestAnimationFrame(pollPads);
  }

  function setRepeat(delay_ms, interval_ms) {
    pads.repeatDelay_ms = delay_ms;
    pads.repeatInterval_ms = interval_ms;
  }

  return {
    onConnected,
    setRepeat,
    repeat: () => [pads.repeatDelay_ms, pads.repeatInterval_ms],
    polling: () => pads.polling,
  };
}
