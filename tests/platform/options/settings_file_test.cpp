// ReadSettingsFile on real files: the lines handed over, the first fault with its line, and where
// the file is looked for.
#include "platform/options/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the settings reader over real files in a scratch folder. A test writes exact bytes, reads
// them through a handler that records each setting as one string, then compares that record and
// the returned fault with what it expects. The last test writes no file: it swaps two environment
// variables, asks for the path, and puts the old values back.
class SettingsFileTest : public ::testing::Test {
 protected:
  // Every call goes to the same name, so the case loop below depends on a later text replacing the
  // earlier one.
  std::string Write(const std::string& bytes) const {
    return WriteFile(dir_ / "fieldmenu.conf", bytes).string();
  }

  // Every line handed over, as "LINE [SECTION] NAME=VALUE".
  std::optional<SettingsFault> Read(const std::string& path, std::vector<std::string>& seen,
                                    const std::string& refused_name = "") const {
    // A reason returned by the handler becomes the fault's text. The setting is recorded before
    // the verdict, so a refused one still counts as handed over.
    return ReadSettingsFile(path, [&](const SettingLine& line) -> std::string {
      seen.push_back(std::to_string(line.line) + " [" + line.section + "] " + line.name + "=" +
                     line.value);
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
    std::size_t lines_handed_over;
  };
  // The value alone fills the limit, so the seven characters of "font = " push the line over it
  // whatever the constant is.
  const std::string too_long = "font = " + std::string(kLongestSettingLine, 'x') + "\n";
  // Where "bad = 1" follows the fault it would be refused too, so a reader that went on past the
  // first fault would hand over too many settings.
  const std::vector<Case> cases = {
      {"refused by the handler", "scale = 2\nbad = 1\nscale = 3\n", 2, "refused", 2},
      {"no equals sign", "scale = 2\nfullscreen\nbad = 1\n", 2,
       "expected \"name = value\", a [section] or a comment", 1},
      {"unclosed section", "[bindings\nUp = 8\n", 1, "a section heading needs its closing \"]\"",
       0},
      {"no name", "\n = 4\n", 2, "a setting needs a name before \"=\"", 0},
      {"line too long", "scale = 2\n" + too_long + "bad = 1\n", 2,
       "longer than " + std::to_string(kLongestSettingLine) + " characters", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> seen;
    const std::optional<SettingsFault> fault = Read(Write(c.text), seen, "bad");
    ASSERT_TRUE(fault) << c.name;
    EXPECT_EQ(fault->line, c.line) << c.name;
    EXPECT_EQ(fault->what, c.what) << c.name;
    EXPECT_EQ(seen.size(), c.lines_handed_over) << c.name;
  }
}

TEST_F(SettingsFileTest, MissingFileIsNoFaultButAFolderIs) {
  std::vector<std::string> seen;
  EXPECT_EQ(Read((dir_ / "none.conf").string(), seen), std::nullopt);
  EXPECT_EQ(Read((dir_ / "none" / "fieldmenu.conf").string(), seen), std::nullopt);
  EXPECT_TRUE(seen.empty());

  const std::optional<SettingsFault> fault = Read(dir_.path().string(), seen);
  ASSERT_TRUE(fault);
  EXPECT_EQ(SettingsFaultMessage("/x/fieldmenu.conf", *fault),
            "/x/fieldmenu.conf: cannot be read: Is a directory");
  EXPECT_EQ(SettingsFaultMessage("/x/fieldmenu.conf", SettingsFault{12, "unknown setting"}),
            "/x/fieldmenu.conf:12: unknown setting");
}

TEST(SettingsFilePathTest, FollowsXdgConfigHomeElseHome) {
  struct Case {
    const char* config_home;  // null: unset
    const char* home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/cfg", "/home/p", "/cfg/fieldmenu/fieldmenu.conf"},
      {nullptr, "/home/p", "/home/p/.config/fieldmenu/fieldmenu.conf"},
      {"", "/home/p", "/home/p/.config/fieldmenu/fieldmenu.conf"},
      {"relative/cfg", "/home/p", "/home/p/.config/fieldmenu/fieldmenu.conf"},
      {nullptr, nullptr, ""},
  };
  const char* saved_config = getenv("XDG_CONFIG_HOME");
  const char* saved_home = getenv("HOME");
  // Copied into strings before the first change, because setenv and unsetenv may invalidate what
  // getenv returned. The optional keeps unset apart from empty.
  const std::optional<std::string> config =
      saved_config ? std::optional(saved_config) : std::nullopt;
  const std::optional<std::string> home = saved_home ? std::optional(saved_home) : std::nullopt;
  auto set = [](const char* name, const char* value) {
    // The 1 lets setenv overwrite an existing value. Null has to go to unsetenv, since setenv
    // needs a string.
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
  };
  for (const Case& c : cases) {
    set("XDG_CONFIG_HOME", c.config_home);
    set("HOME", c.home);
    // A failed expectation does not leave the test, so the two restoring calls after the loop
    // still run.
    EXPECT_EQ(SettingsFilePath(), c.expected) << (c.config_home ? c.config_home : "(unset)");
  }
  set("XDG_CONFIG_HOME", config ? config->c_str() : nullptr);
  set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
