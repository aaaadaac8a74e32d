// Failure paths of the real programs: a font file that is missing, refused, locked or malformed,
// the same on a terminal where the prompt must wait for a key, a display that cannot be opened,
// and a flood fill that runs out of room for its spans.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/ending.h"
#include "platform/surface.h"
#include "tests/support/headless_screen.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const std::string kWindowProgram = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu";

// A temporary directory that other users may enter and write to, so a child that has dropped to
// `nobody` can still run there and write its picture.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "fieldmenu-fault-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    fs::permissions(path_, fs::perms::all);
  }
  ~ScratchDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// `count` numbers, one to a CR LF line.
std::string FontNumbers(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "-128\r\n";
  return text;
}

struct RunResult {
  int status = -1;
  std::string out;
};

// In a forked child: runs `in_child`, then replaces the child with `argv`.
[[noreturn]] void ExecInChild(const std::vector<std::string>& argv,
                              const std::function<void()>& in_child) {
  if (in_child) in_child();
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

// Runs `argv` in `dir` with standard input from /dev/null, collecting standard output. `in_child`
// runs in the child just before exec (to drop privileges, say).
RunResult RunChild(const std::vector<std::string>& argv, const fs::path& dir,
                   const std::function<void()>& in_child = {}) {
  int out_pipe[2];
  if (pipe(out_pipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out_pipe[1], STDOUT_FILENO);
    close(out_pipe[0]);
    close(out_pipe[1]);
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    if (chdir(dir.c_str()) != 0) _exit(126);
    ExecInChild(argv, in_child);
  }
  close(out_pipe[1]);
  RunResult result;
  char buffer[4096];
  for (ssize_t n; (n = read(out_pipe[0], buffer, sizeof buffer)) > 0;) result.out.append(buffer, n);
  close(out_pipe[0]);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return result;
}

RunResult RunReplay(const ScratchDir& dir, const std::function<void()>& in_child = {}) {
  return RunChild({kReplay, (dir / "out.png").string()}, dir.path(), in_child);
}

// The report line with any failing place; `line_end` is the pattern of one line end.
std::regex ReportPattern(const std::string& message, const std::string& line_end = "\r\n") {
  return std::regex(line_end + message + " in module KELVAR   at address [0-9A-F]{4}:[0-9A-F]{4}" +
                    line_end);
}

void ExpectReport(const RunResult& result, const std::string& message) {
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(std::regex_match(result.out, ReportPattern(message)))
      << "standard output was \"" << result.out << "\"";
}

// Reads from the terminal's master side until `pattern` is found in everything read, the child
// ends, or the deadline passes.
bool ReadUntil(int master, std::string& seen, const std::string& pattern,
               std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (seen.find(pattern) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready = {master, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;  // the child has closed the terminal
    seen.append(buffer, n);
  }
  return true;
}

bool WaitForEchoOff(int terminal, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  termios now{};
  while (tcgetattr(terminal, &now) == 0 && (now.c_lflag & ECHO) != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Waits for the child to end while collecting what it prints.
bool WaitForExit(pid_t child, int master, std::string& seen, std::chrono::milliseconds limit,
                 int& wait_status) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    ReadUntil(master, seen, "never printed", std::chrono::milliseconds(10));
    if (waitpid(child, &wait_status, WNOHANG) == child) return true;
  }
  return false;
}

bool SameTermios(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

// What a run on a terminal showed: the program's output as the terminal passed it on, and how the
// prompt behaved.
struct TerminalRun {
  std::string seen;
  bool prompted = false;
  bool echo_turned_off = false;
  bool ended_without_key = false;
  bool ended = false;
  int wait_status = 0;
  bool same_settings = false;
};

// Runs `program` in `dir` with standard input and output on a new pseudo-terminal, waits for the
// prompt, then presses keys until it ends. `in_child` runs just before exec.
TerminalRun RunOnTerminal(const std::vector<std::string>& argv, const ScratchDir& dir,
                          const std::function<void()>& in_child = {}) {
  TerminalRun run;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return run;
  termios before{};
  tcgetattr(slave, &before);

  const pid_t child = fork();
  if (child == 0) {
    close(master);
    if (login_tty(slave) != 0 || chdir(dir.path().c_str()) != 0) _exit(126);
    ExecInChild(argv, in_child);
  }

  run.prompted =
      ReadUntil(master, run.seen, "Hit any key to return to system", std::chrono::seconds(10));
  // The program turns echo off for its wait, then pauses and discards keys pressed meanwhile.
  run.echo_turned_off = WaitForEchoOff(slave, std::chrono::seconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  run.ended_without_key = waitpid(child, &run.wait_status, WNOHANG) == child;

  // One key should end it; should the pause be longer than waited for, the key is discarded and
  // another follows once the program has had two seconds to end.
  run.ended = run.ended_without_key;
  for (int attempt = 0; attempt < 5 && !run.ended; ++attempt) {
    if (write(master, "x", 1) != 1) break;
    run.ended = WaitForExit(child, master, run.seen, std::chrono::seconds(2), run.wait_status);
  }
  if (!run.ended) {
    kill(child, SIGKILL);
    waitpid(child, &run.wait_status, 0);
  }
  std::string rest;
  ReadUntil(master, rest, "never printed", std::chrono::milliseconds(100));
  run.seen += rest;
  termios after{};
  run.same_settings = tcgetattr(slave, &after) == 0 && SameTermios(before, after);
  close(master);
  close(slave);
  return run;
}

TerminalRun RunReplayOnTerminal(const ScratchDir& dir, const std::function<void()>& in_child = {}) {
  return RunOnTerminal({kReplay, (dir / "out.png").string()}, dir, in_child);
}

// On a terminal the report is followed by the prompt, which waits for one key without echoing it;
// the program then ends with status 1 and the terminal's settings are as they were.
void ExpectTerminalReport(const TerminalRun& run, const std::string& message) {
  ASSERT_TRUE(run.prompted) << "no prompt; the terminal showed \"" << run.seen << "\"";
  EXPECT_TRUE(run.echo_turned_off) << "the terminal still echoes keys during the prompt";
  EXPECT_FALSE(run.ended_without_key) << "the program ended before a key was pressed";
  ASSERT_TRUE(run.ended) << "the program did not end after a key";
  ASSERT_TRUE(WIFEXITED(run.wait_status));
  EXPECT_EQ(WEXITSTATUS(run.wait_status), 1);
  // The terminal turns each line feed into CR LF, so a line end may arrive as CR CR LF.
  std::smatch match;
  EXPECT_TRUE(std::regex_search(run.seen, match, ReportPattern(message, "\r+\n")))
      << "the terminal showed \"" << run.seen << "\"";
  const std::string after_prompt =
      run.seen.substr(run.seen.find("Hit any key to return to system") + 31);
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
  ExpectReport(RunReplay(dir), GetParam().message);
  ExpectTerminalReport(RunReplayOnTerminal(dir), GetParam().message);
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
  ExpectReport(RunReplay(dir), "File not found");
  ExpectTerminalReport(RunReplayOnTerminal(dir), "File not found");
}

TEST(FontFileFaultTest, DirectoryInPlaceOfTheFileIsAnAccessError) {
  ScratchDir dir;
  fs::create_directory(dir / "scr13.fnt");
  ExpectReport(RunReplay(dir), "Path/File access error");
  ExpectTerminalReport(RunReplayOnTerminal(dir), "Path/File access error");
}

TEST(FontFileFaultTest, UnreadableFileIsAnAccessError) {
  ScratchDir dir;
  WriteFile(dir / "scr13.fnt", FontNumbers(1792));
  fs::permissions(dir / "scr13.fnt", fs::perms::none);
  std::function<void()> drop_to_nobody;
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "running as root and there is no user nobody to drop to";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    drop_to_nobody = [uid, gid] {
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(125);
    };
  }
  const RunResult result = RunReplay(dir, drop_to_nobody);
  ASSERT_NE(result.status, 125) << "could not drop to user nobody";
  ASSERT_NE(result.status, 127) << "user nobody cannot run " << kReplay;
  ExpectReport(result, "Path/File access error");
  ExpectTerminalReport(RunReplayOnTerminal(dir, drop_to_nobody), "Path/File access error");
}

// A child process holds a lock on the font file while the program tries to read it.
class LockedFontTest : public testing::TestWithParam<const char*> {};

TEST_P(LockedFontTest, FileLockedByAnotherProcessIsPermissionDenied) {
  const bool use_flock = std::string(GetParam()) == "flock";
  ScratchDir dir;
  WriteFile(dir / "scr13.fnt", FontNumbers(1792));
  int locked[2], release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    // Only the parent may hold the write end, so that its close ends the wait below.
    close(release[1]);
    close(locked[0]);
    const int fd = open((dir / "scr13.fnt").c_str(), O_RDWR);
    struct flock whole_file = {};
    whole_file.l_type = F_WRLCK;
    whole_file.l_whence = SEEK_SET;
    const bool held = use_flock ? flock(fd, LOCK_EX) == 0 : fcntl(fd, F_SETLK, &whole_file) == 0;
    const char ok = held ? 'y' : 'n';
    if (write(locked[1], &ok, 1) != 1) _exit(1);
    char unused;
    while (read(release[0], &unused, 1) > 0) {
    }
    _exit(0);
  }
  close(locked[1]);
  close(release[0]);
  char ok = 0;
  ASSERT_EQ(read(locked[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y') << "the child could not take the lock";
  const RunResult result = RunReplay(dir);
  const TerminalRun on_terminal = RunReplayOnTerminal(dir);
  close(release[1]);
  waitpid(holder, nullptr, 0);
  close(locked[0]);
  ExpectReport(result, "Permission denied");
  ExpectTerminalReport(on_terminal, "Permission denied");
}

INSTANTIATE_TEST_SUITE_P(LockKinds, LockedFontTest, testing::Values("flock", "fcntl"));

TEST(DisplayFaultTest, NoDisplayToOpenIsIllegalFunctionCall) {
  if (!fs::exists(kWindowProgram)) GTEST_SKIP() << "fieldmenu is built only with the window";
  ScratchDir dir;
  const auto without_display = [] {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
  };
  ExpectReport(RunChild({kWindowProgram}, dir.path(), without_display), "Illegal function call");
  ExpectTerminalReport(RunOnTerminal({kWindowProgram}, dir, without_display),
                       "Illegal function call");
}

// Walls of colour 40 in every other column down to row 150: a fill started below them has one
// pending span for each of the 159 gaps.
void DrawComb() {
  for (int x = 0; x < kScreenWidth; x += 2)
    StyledLine(Point{double(x), 0}, Point{double(x), 150}, 40, -1);
}

class FloodFillMemoryTest : public HeadlessScreenTest {};

TEST_F(FloodFillMemoryTest, TooManyPendingSpansIsOutOfMemory) {
  DrawComb();
  SetFloodFillSpanLimit(8);
  testing::internal::CaptureStdout();
  int status = -1;
  try {
    FloodFill(Point{1, 199}, 33, 40);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(std::regex_match(out, ReportPattern("Out of memory"))) << "printed \"" << out << "\"";
}

// The failure comes from the limit, not from the shape or from the limit being too small for
// any fill at all.
TEST_F(FloodFillMemoryTest, MoreRoomFillsTheSameComb) {
  DrawComb();
  SetFloodFillSpanLimit(1000);
  FloodFill(Point{1, 199}, 33, 40);
  EXPECT_EQ(PixelAt(1, 0), 33);
  EXPECT_EQ(PixelAt(319, 0), 33);
  EXPECT_EQ(PixelAt(0, 0), 40);
}

TEST_F(FloodFillMemoryTest, SmallLimitHoldsAFillWithFewPendingSpans) {
  SetFloodFillSpanLimit(8);
  FloodFill(Point{0, 0}, 33, -1);
  EXPECT_EQ(PixelAt(0, 0), 33);
  EXPECT_EQ(PixelAt(319, 199), 33);
}

}  // namespace
