// Both programs' command lines as a user types them: help and version on standard output with
// status 0; an unknown option or a bad value named in one line, the usage after it on standard
// error, status 2, and nothing run (no report, no window, no picture).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/input/window_keys.h"
#include "platform/options/command_line.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kBinaryDir = FIELDMENU_BINARY_DIR;
const std::string kVersion = FIELDMENU_VERSION;

// The window program is not built without SDL2 (the sanitizer build); its cases are left out then.
bool WindowProgramBuilt() {
  return fs::exists(kBinaryDir + "/fieldmenu");
}

class CommandLineTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt", dir_ / "scr13.fnt");
  }

  // Runs `program` in the scratch directory with `keys` on standard input and no display to
  // reach, so a program that went on to open its window would report that instead.
  ChildRun Run(const std::string& program, const std::vector<std::string>& args,
               const std::string& keys = "") {
    std::vector<std::string> argv{kBinaryDir + "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string config = (dir_ / "config").string();
    const auto without_display = [config] {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("XDG_CONFIG_HOME", config.c_str(), 1);  // no player's settings
    };
    return RunChild({.argv = argv,
                     .body = without_display,
                     .directory = dir_.path(),
                     .input = ChildInput::kFile,
                     .input_bytes = keys,
                     .collect_errors = true});
  }

  ScratchDir dir_;
};

struct OptionCase {
  const char* program;
  std::vector<std::string> args;
  int status;
  std::string out;        // a pattern for the whole of standard output
  std::string complaint;  // with status 2: a pattern for the line before the usage
};

TEST_F(CommandLineTest, HelpVersionAndRefusals) {
  const std::string version = std::regex_replace(kVersion, std::regex("\\."), "\\.");
  const std::string window_usage = "usage: fieldmenu \\[OPTION\\]\\.\\.\\.\n[^]*--font FILE[^]*";
  const std::string replay_usage =
      "usage: fieldmenu-replay \\[OPTION\\]\\.\\.\\. OUT\\.png < KEYS\n[^]*--state "
      "STATE\\.json[^]*";
  const char* kWindow = "fieldmenu";
  const char* kReplayTool = "fieldmenu-replay";
  const OptionCase cases[] = {
      {kWindow, {"--help"}, 0, window_usage, ""},
      {kWindow, {"-V"}, 0, "fieldmenu " + version + "\n", ""},
      {kWindow, {"--version"}, 0, "fieldmenu " + version + "\n", ""},
      {kWindow, {"--speed"}, 2, "", "unknown option --speed"},
      {kWindow, {"-h", "--speed"}, 2, "", "unknown option --speed"},
      {kWindow, {"-x"}, 2, "", "unknown option -x"},
      {kWindow,
       {"--scale", "0"},
       2,
       "",
       "bad value '0' for --scale \\(a whole number from 1 to 16\\)"},
      {kWindow, {"--scale=2x"}, 2, "", "bad value '2x' for --scale .*"},
      {kWindow, {"--scale", "17"}, 2, "", "bad value '17' for --scale .*"},
      {kWindow,
       {"--speech-rate", "101"},
       2,
       "",
       "bad value '101' for --speech-rate \\(a whole number from -100 to 100\\)"},
      {kWindow, {"--speech-voice="}, 2, "", "--speech-voice needs a NAME"},
      {kWindow, {"--aspect", "16:9"}, 2, "", "bad value '16:9' for --aspect \\(4:3\\|square\\)"},
      {kWindow, {"--window=yes"}, 2, "", "--window takes no value"},
      {kWindow, {"--font"}, 2, "", "--font needs a value"},
      {kWindow, {"--win=yes"}, 2, "", "--window takes no value"},  // an abbreviation
      {kWindow, {"--scale", "2", "--scale", "3"}, 2, "", "--scale given twice"},
      {kWindow, {"--window", "--window", "--fullscreen", "--help"}, 0, window_usage, ""},
      {kWindow,
       {"--f", "x"},
       2,
       "",
       "option --f is ambiguous \\(could be --fullscreen or --font\\)"},
      {kWindow, {"--fo"}, 2, "", "--font needs a value"},
      {kWindow, {"--integer-scale=wide"}, 2, "", "bad value 'wide' for --integer-scale .*"},
      {kWindow, {"--integer-scale="}, 2, "", "bad value '' for --integer-scale .*"},
      // What the user typed comes back escaped: a line break or an escape sequence in a value
      // would split the message or reach the terminal.
      {kWindow, {"--scale", "3\n\x1b[2J"}, 2, "", "bad value '3\\\\n\\\\x1B\\[2J' for --scale .*"},
      {kWindow, {"--speed\r"}, 2, "", "unknown option --speed\\\\r"},
      {kWindow, {"fi\xC3\xA9ld\x9B"}, 2, "", "unexpected argument fi\xC3\xA9ld\\\\x9B"},
      {kWindow, {"extra"}, 2, "", "unexpected argument extra"},
      {kWindow, {"--speech=loud"}, 2, "", "bad value 'loud' for --speech \\(off\\|brief\\|full\\)"},
      {kWindow, {"--speech", "full"}, 2, "", "unexpected argument full"},
      {kReplayTool, {"--help"}, 0, replay_usage, ""},
      {kReplayTool, {"-V"}, 0, "fieldmenu-replay " + version + "\n", ""},
      {kReplayTool, {"--speed", "out.png"}, 2, "", "unknown option --speed"},
      {kReplayTool, {"--scale", "2", "out.png"}, 2, "", "unknown option --scale"},
      {kReplayTool, {"--state"}, 2, "", "--state needs a value"},
      {kReplayTool, {"-"}, 2, "", "OUT.png cannot be standard output .*"},
  };
  for (const OptionCase& c : cases) {
    if (c.program == kWindow && !WindowProgramBuilt()) continue;
    std::string line = c.program;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    const std::string err = c.status == 2
                                ? std::string(c.program) + ": " + c.complaint + "\nTry '" +
                                      c.program + " --help' for more information\\.\n"
                                : "";
    const ChildRun run = Run(c.program, c.args, "+");
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(std::regex_match(run.output, std::regex(c.out)))
        << "standard output: " << run.output;
    EXPECT_TRUE(std::regex_match(run.errors, std::regex(err))) << "standard error: " << run.errors;
    EXPECT_FALSE(fs::exists(dir_ / "out.png"));
    EXPECT_FALSE(fs::exists(dir_ / "-"));
  }
}

// --help fits a terminal of 80 columns and tells of every window key from the keys' one table.
TEST(UsageTextTest, FitsEightyColumnsAndTellsEveryWindowKey) {
  for (const ProgramSyntax* syntax : {&WindowProgramSyntax(), &ReplaySyntax()}) {
    const std::string usage = UsageText(*syntax);
    std::size_t start = 0;
    while (start < usage.size()) {
      const std::size_t end = usage.find('\n', start);
      const std::string line = usage.substr(start, end - start);
      EXPECT_LE(line.size(), kUsageWidth) << line;
      start = end == std::string::npos ? usage.size() : end + 1;
    }
  }
  const std::string usage = UsageText(WindowProgramSyntax());
  for (const WindowKey& key : WindowKeys())
    EXPECT_NE(usage.find(std::string(key.name)), std::string::npos) << key.name;
  EXPECT_NE(usage.find("Enter, Space, 5"), std::string::npos) << usage;
}

// Help or a version that cannot be written (a full disk) is a failure, said on standard error.
TEST_F(CommandLineTest, HelpThatCannotBeWrittenFails) {
  for (const char* program : {"fieldmenu", "fieldmenu-replay"}) {
    if (std::string(program) == "fieldmenu" && !WindowProgramBuilt()) continue;
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(program) + " " + option);
      const ChildRun run = RunChild({.argv = {kBinaryDir + "/" + program, option},
                                     .body =
                                         [] {
                                           const int full = open("/dev/full", O_WRONLY);
                                           dup2(full, STDOUT_FILENO);
                                         },
                                     .collect_errors = true});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.errors, std::string(program) +
                                ": cannot write to standard output: No space left on device\n");
    }
  }
}

// --state takes its value joined or apart; "--" lets a picture's name start with "-"; with no
// option at all the window program runs as before (here it finds no display: the report).
TEST_F(CommandLineTest, ValueFormsAndTheEndOfOptions) {
  const ChildRun joined = Run("fieldmenu-replay", {"--state=a.json", "--", "-a.png"}, "5+");
  EXPECT_EQ(joined.status, 0) << joined.errors;
  const ChildRun apart = Run("fieldmenu-replay", {"b.png", "--state", "b.json"}, "5+");
  EXPECT_EQ(apart.status, 0) << apart.errors;
  EXPECT_EQ(ReadFile(dir_ / "a.json"), ReadFile(dir_ / "b.json"));
  EXPECT_EQ(ReadFile(dir_ / "-a.png"), ReadFile(dir_ / "b.png"));
  EXPECT_FALSE(ReadFile(dir_ / "b.png").empty());

  if (!WindowProgramBuilt()) return;
  const ChildRun window = Run("fieldmenu", {}, "+");
  EXPECT_EQ(window.status, 1);
  EXPECT_TRUE(std::regex_match(window.output, std::regex("\r\nIllegal function call in module "
                                                         "KELVAR   at address [0-9A-F:]{9}\r\n")))
      << window.output;
}

// --font names the file outright, in place of the current directory's.
TEST_F(CommandLineTest, FontOptionNamesTheFile) {
  fs::rename(dir_ / "scr13.fnt", dir_ / "other.fnt");
  const ChildRun missing = Run("fieldmenu-replay", {"a.png"}, "+");
  EXPECT_EQ(missing.status, 1);
  const ChildRun named = Run("fieldmenu-replay", {"--font", "other.fnt", "b.png"}, "+");
  EXPECT_EQ(named.status, 0) << named.output << named.errors;
  const ChildRun wrong = Run("fieldmenu-replay", {"--font", "no-such.fnt", "c.png"}, "+");
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.output.find("File not found"), std::string::npos) << wrong.output;
}

// The settings file is read after the command line and before anything opens: a bad line ends the
// program with one line naming the file and the line, and no report of a missing display.
TEST_F(CommandLineTest, BadSettingsLineEndsBeforeTheWindow) {
  if (!WindowProgramBuilt()) GTEST_SKIP() << "no window program in this build";
  const fs::path folder = dir_ / "config" / "fieldmenu";
  fs::create_directories(folder);
  const std::string settings = (folder / "fieldmenu.conf").string();
  std::ofstream(settings) << "# mine\nscale = 2\nkeys = arrows\n";
  const ChildRun bad = Run("fieldmenu", {}, "+");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.errors,
            "fieldmenu: " + settings + ":3: bad value 'arrows' for --keys (pc|modern)\n");
  EXPECT_EQ(bad.output, "");
  EXPECT_EQ(Run("fieldmenu", {"--help"}, "+").status, 0);  // the command line comes first

  // A FIFO in its place is refused at once, not waited on.
  fs::remove(settings);
  ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  const ChildRun fifo = Run("fieldmenu", {}, "+");
  EXPECT_EQ(fifo.status, 2);
  EXPECT_EQ(fifo.errors, "fieldmenu: " + settings + ": is a FIFO, not a regular file\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  fs::remove(settings);

  std::ofstream(settings) << "keys = modern\n[bindings]\nw = 8\n";
  const ChildRun good = Run("fieldmenu", {}, "+");
  EXPECT_EQ(good.status, 1) << good.errors;  // on to the window, which has no display here
  EXPECT_NE(good.output.find("Illegal function call"), std::string::npos) << good.output;
}

}  // namespace
