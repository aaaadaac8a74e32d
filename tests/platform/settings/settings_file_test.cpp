// ReadSettingsFile on real files: the lines handed over, the first fault with its line, and where
// the file is looked for.
#include "platform/settings/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Writes small settings files into a scratch folder, runs ReadSettingsFile on them and compares
// what the handler received and which fault came back. Write makes the file, and Read passes a
// handler that records the lines in the caller's vector and can refuse one setting by name. No
// value in the returned optional means the read succeeded; otherwise the fault carries a line
// number and a text, which SettingsFaultMessage joins to a path. The path lookup is tested apart
// from the fixture, by changing the process environment and putting it back afterwards.
class SettingsFileTest : public ::testing::Test {
 protected:
  // The file name is fixed, so a later call in the same test replaces the text behind a path
  // returned earlier.
  std::string Write(const std::string& bytes) const {
    return WriteFile(dir_ / "fieldmenu.conf", bytes).string();
  }

  // Every line handed over, as "LINE [SECTION] NAME=VALUE".
  std::optional<SettingsFault> Read(const std::string& path, std::vector<std::string>& seen,
                                    const std::string& refused_name = "") const {
    // The returned string is the handler's verdict: empty accepts the line, and other text becomes
    // the fault's what. The line is recorded before the verdict, so a refused line is still in
    // seen.
    return ReadSettingsFile(path, [&](const SettingLine& line) -> std::string {
      seen.push_back(std::to_string(line.line) + " [" + line.section + "] " + line.name + "=" +
                     line.value);
      // With the default empty refused_name nothing is refused, because a line without a name is a
      // fault before it reaches the handler.
      return line.name == refused_name ? "refused" : "";
    });
  }

  ScratchDir dir_;
};

TEST_F(SettingsFileTest, HandsOverEverySettingWithItsLineAndSection) {
  const std::string path = Write(
      "\xEF\xBB\xBF# a comment\r\n"
      "; another\n"
      "\n"
      "  scale = 3   ; inline comment\n"
      "font=/usr/share/fieldmenu/my;font.fnt\n"
      "[bindings]\n"
      "\tUp = 8\n"
      "W =\n"
      "last = line without a line break");
  std::vector<std::string> seen;
  EXPECT_EQ(Read(path, seen), std::nullopt);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "4 [] scale=3",
                      "5 [] font=/usr/share/fieldmenu/my;font.fnt",
                      "7 [bindings] Up=8",
                      "8 [bindings] W=",
                      "9 [bindings] last=line without a line break",
                  }));
}

TEST_F(SettingsFileTest, StopsAtTheFirstFaultAndNamesItsLine) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    std::string what;
    // Counts the refused line too: "scale = 2" and then "bad = 1" make 2, although the read stops
    // there.
    std::size_t lines_handed_over;
  };
  const std::string too_long = "font = " + std::string(kLongestSettingLine, 'x') + "\n";
  // "font = " is 7 characters, so this line is exactly kLongestSettingLine long and must be
  // accepted; too_long above exceeds the limit by 7.
  const std::string longest = "font = " + std::string(kLongestSettingLine - 7, 'x');
  const std::string limit = "longer than " + std::to_string(kLongestSettingLine) + " characters";
  const std::vector<Case> cases = {
      {"refused by the handler", "scale = 2\nbad = 1\nscale = 3\n", 2, "refused", 2},
      {"no equals sign", "scale = 2\nfullscreen\nbad = 1\n", 2,
       "expected \"name = value\", a [section] or a comment", 1},
      {"unclosed section", "[bindings\nUp = 8\n", 1, "a section heading needs its closing \"]\"",
       0},
      {"no name", "\n = 4\n", 2, "a setting needs a name before \"=\"", 0},
      {"line too long", "scale = 2\n" + too_long + "bad = 1\n", 2, limit, 1},
      // The limit is the line's own length, whichever way the line ends.
      {"longest line, then one more", longest + "\n" + longest + "\r\n" + longest + "x\n", 3, limit,
       2},
      {"NUL byte", "scale = 2\nfo" + std::string(1, '\0') + "nt = x\nbad = 1\n", 2,
       "holds a NUL byte (at column 3)", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> seen;
    const std::optional<SettingsFault> fault = Read(Write(c.text), seen, "bad");
    // The checks below dereference the fault, so a case without one has to end the test here.
    ASSERT_TRUE(fault) << c.name;
    EXPECT_EQ(fault->line, c.line) << c.name;
    EXPECT_EQ(fault->what, c.what) << c.name;
    EXPECT_EQ(seen.size(), c.lines_handed_over) << c.name;
  }
}

// Only a regular file is read: anything else at the path is named for what it is, without waiting
// on it. A path too long for the system names no file, as a missing one does.
TEST_F(SettingsFileTest, MissingFileIsNoFaultButAnythingElseIs) {
  std::vector<std::string> seen;
  EXPECT_EQ(Read((dir_ / "none.conf").string(), seen), std::nullopt);
  EXPECT_EQ(Read((dir_ / "none" / "fieldmenu.conf").string(), seen), std::nullopt);
  EXPECT_EQ(Read("/" + std::string(5000, 'c') + "/fieldmenu/fieldmenu.conf", seen), std::nullopt);
  EXPECT_TRUE(seen.empty());

  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // reader that opened it that way would hang the test.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const std::vector<std::pair<std::string, std::string>> others = {
      {dir_.path().string(), "is a folder, not a regular file"},
      {(dir_ / "fifo").string(), "is a FIFO, not a regular file"},
      {"/dev/null", "is a character device, not a regular file"},
  };
  for (const auto& [path, what] : others) {
    const std::optional<SettingsFault> fault = Read(path, seen);
    ASSERT_TRUE(fault) << path;
    // These faults concern the file as a whole, so no line number stands between path and text,
    // unlike the ":12:" below.
    EXPECT_EQ(SettingsFaultMessage("/x/fieldmenu.conf", *fault), "/x/fieldmenu.conf: " + what);
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(SettingsFaultMessage("/x/fieldmenu.conf", SettingsFault{12, "unknown setting"}),
            "/x/fieldmenu.conf:12: unknown setting");
  // Control bytes in the path come out as visible escapes, 0x1B as \x1B and the bell as \x07, so
  // printing the message cannot drive a terminal.
  EXPECT_EQ(SettingsFaultMessage("/x/\x1b]0;t\a.conf", SettingsFault{1, "w"}),
            "/x/\\x1B]0;t\\x07.conf:1: w");
}

TEST(SettingsFilePathTest, FollowsXdgConfigHomeElseHome) {
  struct Case {
    const char* config_home;  // null: unset
    const char* home;
    std::string expected;
  };
  // An empty or relative XDG_CONFIG_HOME counts as unset and falls back to .config under HOME.
  // With neither variable set the result is an empty path.
  const std::vector<Case> cases = {
      {"/cfg", "/home/p", "/cfg/fieldmenu/fieldmenu.conf"},
      {nullptr, "/home/p", "/home/p/.config/fieldmenu/fieldmenu.conf"},
      {"", "/home/p", "/home/p/.config/fieldmenu/fieldmenu.conf"},
      {"relative/cfg", "/home/p", "/home/p/.config/fieldmenu/fieldmenu.conf"},
      {nullptr, nullptr, ""},
  };
  const char* saved_config = getenv("XDG_CONFIG_HOME");
  const char* saved_home = getenv("HOME");
  // Copied into strings before the loop, because setenv and unsetenv may invalidate the pointers
  // getenv returned.
  const std::optional<std::string> config =
      saved_config ? std::optional(saved_config) : std::nullopt;
  const std::optional<std::string> home = saved_home ? std::optional(saved_home) : std::nullopt;
  // Null removes the variable, whereas "" sets it to an empty value; the table needs both states.
  auto set = [](const char* name, const char* value) {
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so the two restoring calls below it still run.
  for (const Case& c : cases) {
    set("XDG_CONFIG_HOME", c.config_home);
    set("HOME", c.home);
    EXPECT_EQ(SettingsFilePath(), c.expected) << (c.config_home ? c.config_home : "(unset)");
  }
  set("XDG_CONFIG_HOME", config ? config->c_str() : nullptr);
  set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
