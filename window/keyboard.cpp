// The window's key presses as PC key texts on the key queue. An X key press arrives as a key-down
// and, when the key types something, a text event right after it from the same batch of events;
// a key-down is therefore held until the next event or the end of the batch.

#include <optional>

#include "platform/host/keys/keys.h"
#include "platform/input/key_bindings.h"
#include "platform/input/keys_in_effect.h"
#include "platform/input/window_actions.h"
#include "platform/input/window_keys.h"
#include "platform/speech/narration.h"
#include "window/backend_internal.h"
#include "window/held_at_focus.h"
#include "window/speech_process.h"

namespace window_backend {

namespace {

// SDL's scancodes are the HID usages, but for its Mode key, which X layouts use for AltGr.
std::uint16_t HidUsageOf(SDL_Scancode scancode) {
  if (scancode == SDL_SCANCODE_MODE) return kHidUsageRightAlt;
  return static_cast<std::uint16_t>(scancode);
}

PcKeyEvent DescribeKey(const SDL_Keysym& keysym) {
  HeldModifiers held;
  held.shift = (keysym.mod & KMOD_SHIFT) != 0;
  held.ctrl = (keysym.mod & KMOD_CTRL) != 0;
  held.left_alt = (keysym.mod & KMOD_LALT) != 0;
  held.right_alt = (keysym.mod & (KMOD_RALT | KMOD_MODE)) != 0;
  // A character key's keycode is the character the layout puts on it without Shift.
  return PcKeyEventOfHidUsage(HidUsageOf(keysym.scancode), static_cast<char32_t>(keysym.sym), held);
}

void QueuePcKey(const PcKeyEvent& event) {
  const std::optional<std::string> text = BoundKeyText(event, CurrentKeyBindings());
  if (text) QueueKey(*text);
}

// The window's own part of its keys' actions.
constexpr WindowActionHandlers kWindowActions{.help = ShowHelp,
                                              .speech = ToggleSpeechInSpeechProcess,
                                              .fullscreen = ToggleFullscreen,
                                              .screenshot = TakeScreenshot};

// The window's own keys (platform/input/window_keys.h) act on a first press only, and never
// reach the program; a free key (Escape) is the window's only while nothing binds it.
bool HandleWindowKey(const SDL_KeyboardEvent& key) {
  const WindowKey* own = WindowKeyOfPress(HidUsageOf(key.keysym.scancode),
                                          (key.keysym.mod & KMOD_ALT) != 0, KeyPlace::kWindow);
  if (own == nullptr || !WindowKeyActs(*own, CurrentKeyBindings())) return false;
  if (key.repeat == 0) RunWindowAction(own->action, kWindowActions);
  return true;
}

}  // namespace

void ShowHelp() {
  const HelpFor help{.place = KeyPlace::kWindow, .controller = !window_state.pads.empty()};
  window_state.help_rows = HelpRows(help, CurrentKeyBindings());
  Present();
  AnnounceAside(HelpWords(help, CurrentKeyBindings()));
}

bool CloseHelp() {
  if (window_state.help_rows.empty()) return false;
  window_state.help_rows.clear();
  Present();
  return true;
}

// A held key-down with no text after it is the key by itself.
void ReleaseHeldKey() {
  window_state.dropping_text =
      false;  // the text of a kept key comes in the same batch, or not at all
  if (!window_state.pending.held) return;
  window_state.pending.held = false;
  QueuePcKey(window_state.pending.event);
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  // Not a press at all, so neither the help nor the window's own keys see it.
  if (KeyDownWasHeldAtFocus()) {
    window_state.dropping_text = true;
    return;
  }
  DropStartHint();
  // Any key closes the help, and that is all it does.
  if (key.repeat == 0 && CloseHelp()) {
    window_state.dropping_text = true;
    return;
  }
  if (HandleWindowKey(key)) return;
  if (InputIsRedirected()) return;  // keys come from standard input then
  window_state.pending.held = true;
  window_state.pending.event = DescribeKey(key.keysym);
}

void HandleText(const SDL_TextInputEvent& text) {
  if (window_state.dropping_text) {
    window_state.dropping_text = false;
    return;
  }
  if (InputIsRedirected()) return;
  if (!window_state.pending.held) {
    // Text with no key-down of its own (an input method): the characters as typed.
    PcKeyEvent event;
    event.text = text.text;
    QueuePcKey(event);
    return;
  }
  window_state.pending.held = false;
  window_state.pending.event.text = text.text;
  QueuePcKey(window_state.pending.event);
}

}  // namespace window_backend
