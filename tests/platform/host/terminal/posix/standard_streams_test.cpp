// Both programs started with one of their standard descriptors closed, or with standard output a
// pipe nobody reads: the window program on its own Xvfb display, taking keys from the window,
// and the replay tool. None may hang, read the display's connection as keys or die of SIGPIPE.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using std::chrono::seconds;

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const std::string kWindowProgram = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";
// A program still running after this long is taken to hang and killed.
constexpr seconds kHangLimit{20};

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb server of the test's own, on a display number it picks itself and prints when ready.
class XServer {
 public:
  XServer()
      : server_({.argv = {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp"},
                 .collect_errors = true}) {
    if (server_.OutputShows("\n", std::chrono::seconds(10)))
      display_ = std::string(":").append(std::to_string(std::atoi(server_.output().c_str())));
  }
  // Ended gently, so that it removes its lock file and socket.
  ~XServer() {
    server_.Signal(SIGTERM);
    server_.WaitForEnd(std::chrono::seconds(5));
  }
  const std::string& display() const { return display_; }

 private:
  ChildProcess server_;
  std::string display_;
};

enum class Program { kWindow, kReplay };
// What becomes of standard output or input: closed, or standard output a pipe whose reader has
// gone.
enum class Descriptor { kStdinClosed, kStdoutClosed, kStderrClosed, kStdoutPipeWithoutReader };

struct Case {
  const char* what;
  Program program;
  Descriptor descriptor;
  bool font;  // the shipped font in the folder; otherwise none
  int status;
  const char* report;  // the message expected on standard output, or null for nothing
};

// In the child, just before the program starts: the case's descriptor closed, or standard
// output moved to a pipe whose reading end is closed already.
void SpoilDescriptor(Descriptor descriptor) {
  if (descriptor == Descriptor::kStdinClosed) close(STDIN_FILENO);
  if (descriptor == Descriptor::kStdoutClosed) close(STDOUT_FILENO);
  if (descriptor == Descriptor::kStderrClosed) close(STDERR_FILENO);
  if (descriptor != Descriptor::kStdoutPipeWithoutReader) return;
  int ends[2];
  if (pipe(ends) != 0) _exit(kChildSetupFailed);
  close(ends[0]);
  dup2(ends[1], STDOUT_FILENO);
  close(ends[1]);
}

// Pressed Return in the failure's message box once it shows. Without a terminal on either end
// and no key input, the window program looks started by a desktop launcher, so a failure waits
// in that box until someone dismisses it.
std::vector<std::string> BoxDismisser(const std::string& display) {
  return {"/bin/sh", "-c",
          "export DISPLAY=" + display +
              "; for i in $(seq 150); do"
              " id=$(xwininfo -root -tree | awk '/ \"fieldmenu error\": / { print $1; exit }');"
              " [ -n \"$id\" ] && exec xdotool windowfocus --sync \"$id\" key Return;"
              " sleep 0.1; done"};
}

// Runs the case's program in `dir`, standard input /dev/null unless closed. With the font there,
// the window program is quit by "+" typed into its window: with standard input no file, keys
// come from the window. Without, its failure's message box is dismissed.
ChildRun RunCase(const Case& c, const fs::path& dir, const std::string& display) {
  const std::string program = c.program == Program::kWindow ? kWindowProgram : kReplay;
  std::vector<std::string> argv = {program};
  if (c.program == Program::kReplay) argv.push_back("out.png");
  ChildProcess child({.argv = argv,
                      .body =
                          [&] {
                            setenv("DISPLAY", display.c_str(), 1);
                            SpoilDescriptor(c.descriptor);
                          },
                      .directory = dir});
  std::optional<ChildProcess> typist;
  if (c.program == Program::kWindow && c.font) {
    typist.emplace(ChildSetup{.argv = {"/usr/bin/env", "DISPLAY=" + display, "timeout", "15",
                                       "xdotool", "search", "--sync", "--onlyvisible", "--name",
                                       "^fieldmenu: ", "windowfocus", "--sync", "key", "plus"}});
  } else if (c.program == Program::kWindow) {
    typist.emplace(ChildSetup{.argv = BoxDismisser(display)});
  }
  ChildRun run;
  const std::optional<ChildEnd> end = child.WaitForEnd(kHangLimit);
  if (end) static_cast<ChildEnd&>(run) = *end;
  run.output = child.output();
  return run;
}

TEST(StandardStreamsTest, ClosedDescriptorsAndAGonePipeNeitherHangNorKill) {
  const Case cases[] = {
      {"window, stdout closed, no font", Program::kWindow, Descriptor::kStdoutClosed, false, 1,
       nullptr},
      {"window, stdout closed, quit from the window", Program::kWindow, Descriptor::kStdoutClosed,
       true, 0, nullptr},
      {"window, stdin closed, no font", Program::kWindow, Descriptor::kStdinClosed, false, 1,
       "File not found"},
      {"window, stdin closed, quit from the window", Program::kWindow, Descriptor::kStdinClosed,
       true, 0, nullptr},
      {"window, stderr closed, no font", Program::kWindow, Descriptor::kStderrClosed, false, 1,
       "File not found"},
      {"window, stdout a pipe without reader, no font", Program::kWindow,
       Descriptor::kStdoutPipeWithoutReader, false, 1, nullptr},
      {"replay, stdin closed: no keys", Program::kReplay, Descriptor::kStdinClosed, true, 0,
       nullptr},
      {"replay, stdin closed, no font", Program::kReplay, Descriptor::kStdinClosed, false, 1,
       "File not found"},
      {"replay, stdout closed, no font", Program::kReplay, Descriptor::kStdoutClosed, false, 1,
       nullptr},
      {"replay, stderr closed, no font", Program::kReplay, Descriptor::kStderrClosed, false, 1,
       "File not found"},
      {"replay, stdout a pipe without reader, no font", Program::kReplay,
       Descriptor::kStdoutPipeWithoutReader, false, 1, nullptr},
  };
  const bool has_window_program = fs::exists(kWindowProgram);
  std::optional<XServer> server;
  if (has_window_program && fs::exists("/usr/bin/Xvfb") && OnPath("xdotool") && OnPath("xwininfo"))
    server.emplace();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.program == Program::kWindow && !has_window_program) {
      std::cout << "skipped \"" << c.what << "\": fieldmenu is built only with the window\n";
      continue;
    }
    if (c.program == Program::kWindow && (!server || server->display().empty())) {
      std::cout << "skipped \"" << c.what << "\": no Xvfb display (or no xdotool, xwininfo)\n";
      continue;
    }
    const ScratchDir dir;
    if (c.font) fs::copy_file(kShippedFont, dir / "scr13.fnt");
    const ChildRun outcome = RunCase(c, dir.path(), server ? server->display() : "");
    if (outcome.status == -1 && outcome.signal == 0) {
      ADD_FAILURE() << "still running after " << kHangLimit.count() << " s";
      continue;
    }
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, c.status);
    const std::string expected =
        c.report == nullptr ? ""
                            : std::string("\r\n") + c.report +
                                  " in module KELVAR   at address [0-9A-F]{4}:[0-9A-F]{4}\r\n";
    EXPECT_TRUE(std::regex_match(outcome.output, std::regex(expected)))
        << "standard output was \"" << outcome.output << "\"";
  }
}

}  // namespace
