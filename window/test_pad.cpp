// A scripted controller for the end-to-end tests. With FIELDMENU_TEST_PAD naming a FIFO, the
// window reads commands from it, one to a line, and plays them on an SDL virtual controller:
// "attach", "detach", "button NAME 0|1" and "axis NAME VALUE", with SDL's controller names
// ("a", "dpup", "leftx"); "presents PATH", which writes the count of presents since the window
// opened to PATH (whole: written beside it, then renamed); and "presents-at-end PATH", which writes
// it there once the window lets its controllers go, at the program's own end or a failure's report
// (never when the ending watchdog cuts the end short). Only the test build's program
// (fieldmenu-test-pad) has it; the installed one links no_test_pad.cpp instead.

#include <fcntl.h>
#include <unistd.h>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "window/backend_internal.h"

namespace window_backend {

namespace {

// Names a FIFO of scripted controller commands.
constexpr const char* kTestPadVariable = "FIELDMENU_TEST_PAD";

struct {
  int fd = -1;
  std::string unread;          // commands read but not yet run
  std::string end_count_path;  // where the count goes at the end, if asked
  SDL_Joystick* joystick = nullptr;
} test_pad = {};

// Every button and axis of a controller, in SDL's order, so that SDL maps the virtual joystick's
// button and axis numbers straight onto the controller's.
int AttachTestPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "fieldmenu test pad";
  return SDL_JoystickAttachVirtualEx(&desc);
}

void DetachTestPad() {
  if (test_pad.joystick == nullptr) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(test_pad.joystick);
  SDL_JoystickClose(test_pad.joystick);
  test_pad.joystick = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
}

void WritePresentCount(const std::string& path) {
  const std::string partial = path + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "w");
  if (file == nullptr) return;
  std::fprintf(file, "%llu\n", static_cast<unsigned long long>(window_state.presents));
  if (std::fclose(file) == 0) std::rename(partial.c_str(), path.c_str());
}

// Runs one command; false when SDL must pump before the next one (after a controller came or
// went, its events must be handled first).
bool RunTestPadCommand(std::string_view line) {
  char name[32] = {};
  int value = 0;
  const std::string command(line);
  if (command == "attach") {
    const int index = AttachTestPad();
    if (index >= 0) test_pad.joystick = SDL_JoystickOpen(index);
    return false;
  }
  if (command == "detach") {
    DetachTestPad();
    return false;
  }
  if (command.starts_with("presents ")) {
    WritePresentCount(command.substr(std::string_view("presents ").size()));
    return true;
  }
  if (command.starts_with("presents-at-end ")) {
    test_pad.end_count_path = command.substr(std::string_view("presents-at-end ").size());
    return true;
  }
  if (test_pad.joystick == nullptr) return true;
  if (std::sscanf(command.c_str(), "button %31s %d", name, &value) == 2) {
    SDL_JoystickSetVirtualButton(test_pad.joystick, SDL_GameControllerGetButtonFromString(name),
                                 static_cast<std::uint8_t>(value));
  } else if (std::sscanf(command.c_str(), "axis %31s %d", name, &value) == 2) {
    SDL_JoystickSetVirtualAxis(test_pad.joystick, SDL_GameControllerGetAxisFromString(name),
                               static_cast<std::int16_t>(value));
  }
  SDL_JoystickUpdate();  // each change its own events, in order, however fast they come
  return true;
}

}  // namespace

void RunTestPadCommands() {
  if (test_pad.fd < 0) return;
  char bytes[512];
  for (ssize_t got; (got = read(test_pad.fd, bytes, sizeof bytes)) > 0;)
    test_pad.unread.append(bytes, static_cast<std::size_t>(got));
  for (std::size_t end; (end = test_pad.unread.find('\n')) != std::string::npos;) {
    const std::string line = test_pad.unread.substr(0, end);
    test_pad.unread.erase(0, end + 1);
    if (!RunTestPadCommand(line)) break;
  }
}

// Opened for reading and writing, so that the FIFO never reads as hung up between writers.
void OpenTestPad() {
  test_pad = {};
  const char* path = std::getenv(kTestPadVariable);
  if (path != nullptr) test_pad.fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

int TestPadFd() {
  return test_pad.fd;
}

bool TestPadHasUnreadCommands() {
  return !test_pad.unread.empty();
}

SDL_JoystickID TestPadInstance() {
  return test_pad.joystick != nullptr ? SDL_JoystickInstanceID(test_pad.joystick) : -1;
}

void CloseTestPad() {
  if (!test_pad.end_count_path.empty()) WritePresentCount(test_pad.end_count_path);
  DetachTestPad();
  if (test_pad.fd >= 0) close(test_pad.fd);
  test_pad = {};
}

}  // namespace window_backend
