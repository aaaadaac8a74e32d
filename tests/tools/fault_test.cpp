// Failure paths of the real programs: a font file that is missing, refused, locked or malformed,
// the same on a terminal where the prompt must wait for a key, and a display that cannot be
// opened.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/lock_holder.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const std::string kWindowProgram = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu";
constexpr char kPromptText[] = "Hit any key to return to system";

// `count` numbers, one to a CR LF line.
std::string FontNumbers(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "-128\r\n";
  return text;
}

// fieldmenu-replay, or another program, run in the scratch directory with its picture written
// there. `before_exec` runs in the child just before the program starts.
ChildSetup ReplaySetup(const ScratchDir& dir, const std::function<void()>& before_exec = {},
                       const std::string& program = kReplay) {
  return {
      .argv = {program, (dir / "out.png").string()}, .body = before_exec, .directory = dir.path()};
}

// The report line with any failing place; `line_end` is the pattern of one line end.
std::regex ReportPattern(const std::string& message, const std::string& line_end = "\r\n") {
  return std::regex(line_end + message + " in module KELVAR   at address [0-9A-F]{4}:[0-9A-F]{4}" +
                    line_end);
}

void ExpectReport(const ChildRun& run, const std::string& message) {
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(std::regex_match(run.output, ReportPattern(message)))
      << "standard output was \"" << run.output << "\"";
}

// What a run on a terminal showed: the program's output as the terminal passed it on, and how the
// prompt behaved.
struct TerminalRun {
  std::string seen;
  bool prompted = false;
  bool echo_turned_off = false;
  bool ended_without_key = false;
  std::optional<ChildEnd> end;
  bool same_settings = false;
};

// Runs the child with standard input and output on a new pseudo-terminal, waits for the prompt,
// then presses keys until it ends.
TerminalRun RunOnTerminal(ChildSetup setup) {
  setup.input = ChildInput::kTerminal;
  ChildProcess child(setup);
  TerminalRun run;
  run.prompted = child.OutputShows(kPromptText, seconds(10));
  // The program turns echo off for its wait, then pauses and discards keys pressed meanwhile.
  run.echo_turned_off = child.WaitForTerminalModesOff(ECHO, seconds(5));
  std::this_thread::sleep_for(milliseconds(600));
  run.ended_without_key = !child.Running();
  if (run.ended_without_key) run.end = child.WaitForEnd(seconds(2));

  // One key should end it; should the pause be longer than waited for, the key is discarded and
  // another follows once the program has had two seconds to end.
  for (int attempt = 0; attempt < 5 && !run.end; ++attempt) {
    child.Type("x");
    run.end = child.WaitForEnd(seconds(2));
  }
  run.seen = child.output();
  run.same_settings = child.TerminalSettingsAsBefore();
  return run;
}

// On a terminal the report is followed by the prompt, which waits for one key without echoing it;
// the program then ends with status 1 and the terminal's settings are as they were.
void ExpectTerminalReport(const TerminalRun& run, const std::string& message) {
  ASSERT_TRUE(run.prompted) << "no prompt; the terminal showed \"" << run.seen << "\"";
  EXPECT_TRUE(run.echo_turned_off) << "the terminal still echoes keys during the prompt";
  EXPECT_FALSE(run.ended_without_key) << "the program ended before a key was pressed";
  ASSERT_TRUE(run.end.has_value()) << "the program did not end after a key";
  ASSERT_TRUE(run.end->exited);
  EXPECT_EQ(run.end->status, 1);
  // The terminal turns each line feed into CR LF, so a line end may arrive as CR CR LF.
  std::smatch match;
  EXPECT_TRUE(std::regex_search(run.seen, match, ReportPattern(message, "\r+\n")))
      << "the terminal showed \"" << run.seen << "\"";
  const std::string after_prompt =
      run.seen.substr(run.seen.find(kPromptText) + std::string_view(kPromptText).size());
  EXPECT_TRUE(std::regex_match(after_prompt, std::regex("[\r\n]+")))
      << "after the prompt the terminal showed \"" << after_prompt << "\" (an echoed key?)";
  EXPECT_TRUE(run.same_settings) << "the terminal settings were changed";
}

struct FontCase {
  const char* name;
  std::string bytes;
  const char* message;
};

class MalformedFontTest : public testing::TestWithParam<FontCase> {};

TEST_P(MalformedFontTest, ReportsTheFailureAndExitsWithStatusOne) {
  ScratchDir dir;
  WriteFile(dir / "scr13.fnt", GetParam().bytes);
  ExpectReport(RunChild(ReplaySetup(dir)), GetParam().message);
  ExpectTerminalReport(RunOnTerminal(ReplaySetup(dir)), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    FontFiles, MalformedFontTest,
    testing::Values(FontCase{"Empty", "", "Input past end of file"},
                    FontCase{"TruncatedAfterOneNumberInThree", FontNumbers(600),
                             "Input past end of file"},
                    FontCase{"OneNumberShort", FontNumbers(1791), "Input past end of file"},
                    FontCase{"EndsAtByte26", FontNumbers(1000) + "\x1a" + FontNumbers(792),
                             "Input past end of file"},
                    FontCase{"NumberBeyondSinglePrecision",
                             FontNumbers(5) + "1E40\r\n" + FontNumbers(1786), "Overflow"},
                    FontCase{"PercentSuffixThatDoesNotFit",
                             FontNumbers(7) + "40000%\r\n" + FontNumbers(1784), "Type mismatch"}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

TEST(FontFileFaultTest, MissingFileIsFileNotFound) {
  ScratchDir dir;
  ExpectReport(RunChild(ReplaySetup(dir)), "File not found");
  ExpectTerminalReport(RunOnTerminal(ReplaySetup(dir)), "File not found");
}

TEST(FontFileFaultTest, DirectoryInPlaceOfTheFileIsAnAccessError) {
  ScratchDir dir;
  fs::create_directory(dir / "scr13.fnt");
  ExpectReport(RunChild(ReplaySetup(dir)), "Path/File access error");
  ExpectTerminalReport(RunOnTerminal(ReplaySetup(dir)), "Path/File access error");
}

// Root reads anything, so the program runs as user nobody. The build tree may lie in a folder
// that only its owner can enter, so nobody runs a copy of the program from the scratch directory.
TEST(FontFileFaultTest, UnreadableFileIsAnAccessError) {
  ScratchDir dir;
  dir.OpenToAllUsers();
  WriteFile(dir / "scr13.fnt", FontNumbers(1792));
  fs::permissions(dir / "scr13.fnt", fs::perms::none);
  std::function<void()> drop_to_nobody;
  std::string program = kReplay;
  if (geteuid() == 0) {
    const std::optional<UserIds> nobody = NobodyIds();
    if (!nobody) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
    drop_to_nobody = [ids = *nobody] { BecomeUser(ids); };
    program = (dir / "fieldmenu-replay").string();
    fs::copy_file(kReplay, program);
  }
  const ChildRun run = RunChild(ReplaySetup(dir, drop_to_nobody, program));
  ASSERT_NE(run.status, kChildSetupFailed) << "could not drop to user nobody";
  ASSERT_NE(run.status, kChildCannotExec) << "user nobody cannot run " << program;
  ExpectReport(run, "Path/File access error");
  ExpectTerminalReport(RunOnTerminal(ReplaySetup(dir, drop_to_nobody, program)),
                       "Path/File access error");
}

// A child process holds a lock on the font file while the program tries to read it.
class LockedFontTest : public testing::TestWithParam<LockKind> {};

TEST_P(LockedFontTest, FileLockedByAnotherProcessIsPermissionDenied) {
  ScratchDir dir;
  WriteFile(dir / "scr13.fnt", FontNumbers(1792));
  const LockHolder holder((dir / "scr13.fnt").string(), GetParam());
  ASSERT_TRUE(holder.holding()) << "the child could not take the lock";
  ExpectReport(RunChild(ReplaySetup(dir)), "Permission denied");
  ExpectTerminalReport(RunOnTerminal(ReplaySetup(dir)), "Permission denied");
}

INSTANTIATE_TEST_SUITE_P(LockKinds, LockedFontTest,
                         testing::Values(LockKind::kFlockExclusive, LockKind::kFcntlWrite),
                         [](const testing::TestParamInfo<LockKind>& info) {
                           return info.param == LockKind::kFlockExclusive ? "flock" : "fcntl";
                         });

TEST(DisplayFaultTest, NoDisplayToOpenIsIllegalFunctionCall) {
  if (!fs::exists(kWindowProgram)) GTEST_SKIP() << "fieldmenu is built only with the window";
  ScratchDir dir;
  const std::string no_settings = (dir / "config").string();
  const ChildSetup without_display = {.argv = {kWindowProgram},
                                      .body =
                                          [no_settings] {
                                            unsetenv("DISPLAY");
                                            unsetenv("WAYLAND_DISPLAY");
                                            unsetenv("SDL_VIDEODRIVER");
                                            setenv("XDG_CONFIG_HOME", no_settings.c_str(), 1);
                                          },
                                      .directory = dir.path()};
  ExpectReport(RunChild(without_display), "Illegal function call");
  ExpectTerminalReport(RunOnTerminal(without_display), "Illegal function call");
}

}  // namespace
