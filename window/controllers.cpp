// Game controllers come and go at any time; their d-pad, left stick, A, B and Back give the menu
// keys of platform/input/pad_keys.h through platform/input/pad_input.h.

#include <optional>

#include "platform/host/keys/keys.h"
#include "platform/input/pad_input.h"
#include "platform/input/pad_keys.h"
#include "window/backend_internal.h"
#include "window/idle_wait.h"
#include "window/input_devices.h"

namespace window_backend {

namespace {

// SDL's controller buttons at the index the browsers' standard gamepad layout gives them, so that
// the window and the web page share one table of what each button does.
int StandardButtonIndex(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return 0;
    case SDL_CONTROLLER_BUTTON_B:
      return 1;
    case SDL_CONTROLLER_BUTTON_X:
      return 2;
    case SDL_CONTROLLER_BUTTON_Y:
      return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return 5;
    case SDL_CONTROLLER_BUTTON_BACK:
      return 8;
    case SDL_CONTROLLER_BUTTON_START:
      return 9;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return 10;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return 14;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return 15;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return 16;
    default:
      return -1;
  }
}

// SDL reads each controller from a descriptor of its own, on the node SDL_JoystickPath names;
// found again whenever controllers change. The test pad's virtual controller has no node: the
// FIFO that drives it is watched instead.
void FindPadDevices() {
  window_state.pad_device_fds.clear();
  window_state.pads_unwatched = false;
  if (window_state.pads.empty()) return;
  const SDL_JoystickID scripted = TestPadInstance();
  std::vector<PadSource> sources;
  for (SDL_GameController* pad : window_state.pads) {
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(pad);
    const char* path = SDL_JoystickPath(joystick);
    sources.push_back({path != nullptr ? path : "", SDL_JoystickInstanceID(joystick) == scripted});
  }
  const PadWakeDescriptors chosen = ChoosePadWakeDescriptors(sources, OpenInputDescriptors());
  window_state.pad_device_fds = chosen.fds;
  window_state.pads_unwatched = chosen.unwatched;
}

void CloseAllPads() {
  for (SDL_GameController* pad : window_state.pads) SDL_GameControllerClose(pad);
  window_state.pads.clear();
  window_state.pad_device_fds.clear();
  window_state.pads_unwatched = false;
  ReleasePadControls();
  window_state.stick_x = window_state.stick_y = 0;
}

}  // namespace

void OpenPad(int device_index) {
  if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_index)) != nullptr)
    return;  // already open: SDL tells of the controllers there at start-up as well
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (pad != nullptr) window_state.pads.push_back(pad);
  FindPadDevices();
}

void ClosePad(SDL_JoystickID instance) {
  for (auto it = window_state.pads.begin(); it != window_state.pads.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance) continue;
    SDL_GameControllerClose(*it);
    window_state.pads.erase(it);
    break;
  }
  ReleasePadControls();  // a direction held on it must not go on repeating
  window_state.stick_x = window_state.stick_y = 0;
  FindPadDevices();
}

// Controllers are let go once a failure is shown: with SDL's controller subsystem running, the
// message box SDL shows on X11 was seen to go on waiting after it had been dismissed.
void StopWatchingPads() {
  CloseTestPad();
  CloseAllPads();
  if (window_state.pads_on) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  window_state.pads_on = false;
}

void HandlePadButton(const SDL_ControllerButtonEvent& button) {
  if (button.state == SDL_PRESSED) DropStartHint();
  if (button.state == SDL_PRESSED && CloseHelp()) return;  // a button closes the help, and no more
  if (InputIsRedirected()) return;                         // keys come from standard input then
  const std::optional<PadControl> control =
      PadControlOfStandardButton(StandardButtonIndex(button.button));
  if (control) PadControlChanged(*control, button.state == SDL_PRESSED, SDL_GetTicks64());
}

// From the events' own values: by the time an event is read the stick may have moved on, and each
// position it passed through must count.
void HandlePadAxis(const SDL_ControllerAxisEvent& axis) {
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) window_state.stick_x = axis.value;
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) window_state.stick_y = axis.value;
  if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  if (!InputIsRedirected())
    PadStickMoved(window_state.stick_x, window_state.stick_y, SDL_GetTicks64());
}

void NoteDeviceFolderChange() {
  if (TakeInputDeviceFolderChange())
    window_state.devices_settle_until_ms = SDL_GetTicks64() + kDeviceSettle_ms;
}

// The longest the window may sleep before it must pump again for its controllers: a held
// direction's repeat, controllers whose devices cannot be watched, a device change settling.
int PadWakeWithin_ms() {
  const std::uint64_t now_ms = SDL_GetTicks64();
  int within_ms = MsToNextPadRepeat(now_ms);
  if (window_state.pads_unwatched) within_ms = ShorterTimeout(within_ms, kDeviceWakeInterval_ms);
  if (now_ms < window_state.devices_settle_until_ms)
    within_ms = ShorterTimeout(within_ms, kDeviceSettlePump_ms);
  if (!window_state.device_folder_watched)
    within_ms = ShorterTimeout(within_ms, kUnwatchedDevicesPump_ms);
  if (TestPadHasUnreadCommands()) within_ms = 0;
  return within_ms;
}

}  // namespace window_backend
