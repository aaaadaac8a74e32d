// The settings file as options, on real files: every setting reaching the window's settings and
// the key bindings, the faults with their lines, the command line winning, and the shipped example.
#include "platform/settings/settings_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/files/xdg_folders.h"
#include "platform/options/window_settings.h"
#include "tests/support/parsed_options.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads settings text into a FileSettings, whose line holds the options and whose bindings hold
// the [bindings] section, and checks what the program gets out of them. WindowSettingsFrom turns
// an option line into window settings, and KeyBindingsFrom joins the chosen key set with the
// player's own bindings. Where a command line takes part, CommandLineOverFile must merge the two
// lines first, since the conversions look at a single line. Faults are compared by line number and
// exact wording.
class SettingsOptionsTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) const {
    return WriteFile(dir_ / "fieldmenu.conf", text).string();
  }

  // For texts that must be valid: a fault fails the test but the settings read so far are still
  // returned, as a fatal ASSERT cannot be used in a function that returns a value.
  FileSettings Read(const std::string& text) const {
    FileSettings settings;
    const std::optional<SettingsFault> fault = ReadFileSettings(Write(text), settings);
    // The streamed part is evaluated only when the comparison fails, which is when fault holds a
    // value, so a successful read does not dereference an empty optional.
    EXPECT_EQ(fault, std::nullopt) << fault->line << ": " << fault->what;
    return settings;
  }

  ScratchDir dir_;
};

CommandLine Parsed(std::vector<std::string> args) {
  return ParsedWindowOptions(std::move(args));
}

// Named keys such as kUp need no text or character; character keys pass both, as in "w" with 'w'.
// Fields not set here keep their defaults.
PcKeyEvent Press(PcKey key, std::string_view text = "", char layout_char = 0) {
  PcKeyEvent event;
  event.key = key;
  event.text = text;
  event.layout_char = layout_char;
  return event;
}

TEST_F(SettingsOptionsTest, EverySettingReachesTheWindowAndTheKeys) {
  // The home folder as the host knows it: $HOME on Linux, the profile folder on Windows.
  const std::string home = CurrentXdgFolders().home;
  const FileSettings file = Read(
      "fullscreen = no\nscale = 3\ninteger-scale = yes\naspect = square\nkeys = modern\n"
      "animation = instant\nfont = ~/fonts/my.fnt\nscreenshot-dir = /tmp/shots\n"
      "[bindings]\nw = 8\nUp = 5\nSemicolon = 2\nPadX = +\n");
  const WindowSettings window = WindowSettingsFrom(file.line);
  EXPECT_FALSE(window.fullscreen);
  EXPECT_EQ(window.scale, 3);
  // A plain yes means whole rows, the same result as "vertical" in the loop below; scaling both
  // axes has to be asked for as "both".
  EXPECT_EQ(window.integer_scale, IntegerScale::kVertical);
  EXPECT_EQ(window.aspect, PictureAspect::kSquare);
  EXPECT_TRUE(file.line.Has(OptionName::kInstant));
  EXPECT_EQ(file.line.Value(OptionName::kScreenshotDir), "/tmp/shots");
  // The leading ~ is replaced by the home folder, and stays as written when no home folder is
  // known.
  EXPECT_EQ(file.line.Value(OptionName::kFont), (home.empty() ? "~" : home) + "/fonts/my.fnt");

  // Each value gets a file of its own, because the same setting twice in one file is a fault.
  // Rewriting the file does not disturb the settings already read into file.
  for (const auto& [text, scaling] : {std::pair{"integer-scale = both\n", IntegerScale::kBoth},
                                      {"integer-scale = vertical\n", IntegerScale::kVertical},
                                      {"integer-scale = no\n", IntegerScale::kOff}})
    EXPECT_EQ(WindowSettingsFrom(Read(text).line).integer_scale, scaling) << text;

  // The bindings are built in two layers: "keys = modern" supplies the base set and the [bindings]
  // entries go over it. Up therefore gives the player's 5, while Enter, which the player left
  // alone, keeps its modern 5.
  const KeyBindings keys = KeyBindingsFrom(file.line, file.bindings);
  EXPECT_EQ(BoundKeyText(Press(PcKey::kCharacter, "w", 'w'), keys), "8");  // the player's
  EXPECT_EQ(BoundKeyText(Press(PcKey::kUp), keys), "5");     // the player's over modern
  EXPECT_EQ(BoundKeyText(Press(PcKey::kEnter), keys), "5");  // modern
  EXPECT_EQ(BoundKeyText(Press(PcKey::kCharacter, ";", ';'), keys), "2");  // by its name
  EXPECT_EQ(BoundPadText(PadControl::kWest, keys), "+");
}

TEST_F(SettingsOptionsTest, TheFirstBadLineIsNamedWithWhatIsWrong) {
  struct Case {
    std::string text;
    int line;
    std::string what;
  };
  const std::vector<Case> cases = {
      {"scale = 2\nscal = 3\n", 2, "unknown setting 'scal'"},
      {"window = yes\n", 1, "unknown setting 'window'"},  // the file says fullscreen = no
      {"scale = 0\n", 1, "bad value '0' for --scale (a whole number from 1 to 16)"},
      {"aspect = 16:9\n", 1, "bad value '16:9' for --aspect (4:3|square)"},
      {"keys = arrows\n", 1, "bad value 'arrows' for --keys (pc|modern)"},
      {"fullscreen = maybe\n", 1, "fullscreen is yes or no, not 'maybe'"},
      {"animation = slow\n", 1, "animation is paced or instant, not 'slow'"},
      {"font =\n", 1, "--font needs a FILE"},
      {"speech = loud\n", 1, "bad value 'loud' for --speech (off|brief|full)"},
      {"speech =\n", 1, "speech is off|brief|full, not ''"},
      {"# c\nscale = 2\n\nscale = 3\n", 4, "scale is set twice (first on line 2)"},
      {"[keys]\nUp = 8\n", 2, "unknown section [keys]"},
      {"[bindings]\nUpp = 8\n", 2, "unknown key name \"Upp\""},
      {"[bindings]\nUp = 88\n", 2, "a key gives one printable character, not \"88\""},
      // One key bound twice, however its name is written, with both lines.
      {"[bindings]\nspace = 2\n\nSPACE = 8\n", 4, "SPACE is bound twice (first on line 2)"},
      {"[bindings]\nw = 2\nW = 8\n", 3, "W is bound twice (first on line 2)"},
      {"[bindings]\nPadA = 2\npada = 8\n", 3, "pada is bound twice (first on line 2)"},
      {"[bindings]\nF11 = 5\n", 2,
       "F11 is the window's own key (full-screen or not) and cannot be bound"},
      {"integer-scale = wide\n", 1, "integer-scale is yes or no or vertical|both, not 'wide'"},
      {"scale = 3\x1b[2J\n", 1, "bad value '3\\x1B[2J' for --scale (a whole number from 1 to 16)"},
      {"scale = 2\nfullscreen\n", 2, "expected \"name = value\", a [section] or a comment"},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps settings from the previous file out of this one.
    FileSettings settings;
    const std::optional<SettingsFault> fault = ReadFileSettings(Write(c.text), settings);
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->line, c.line) << c.text;
    EXPECT_EQ(fault->what, c.what) << c.text;
  }
}

TEST_F(SettingsOptionsTest, TheCommandLineWins) {
  const FileSettings file = Read("fullscreen = yes\nscale = 3\nkeys = modern\naspect = square\n");
  struct Case {
    std::vector<std::string> args;
    bool fullscreen;
    int scale;
    // Whether Enter gives "5", which tells the modern key set from the pc one.
    bool modern;
  };
  // With no arguments the file decides. "--window --keys pc" changes two settings and leaves the
  // scale at the file's 3. "--scale 2" also overrides the file's "fullscreen = yes", unless
  // --fullscreen is given beside it.
  const std::vector<Case> cases = {
      {{}, true, 3, true},
      {{"--window", "--keys", "pc"}, false, 3, false},
      {{"--scale", "2"}, false, 2, true},  // --scale alone asks for a window
      {{"--scale=2", "--fullscreen"}, true, 2, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLineOverFile(file.line, Parsed(c.args));
    const WindowSettings window = WindowSettingsFrom(line);
    const std::string trace = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(window.fullscreen, c.fullscreen) << trace;
    EXPECT_EQ(window.scale, c.scale) << trace;
    EXPECT_EQ(window.aspect, PictureAspect::kSquare) << trace;  // from the file throughout
    // Empty bindings are passed so that the key set alone decides what Enter gives.
    EXPECT_EQ(BoundKeyText(Press(PcKey::kEnter), KeyBindingsFrom(line, {})) == "5", c.modern)
        << trace;
  }
  // The file above already asks for full screen, so it takes one that says no to show --fullscreen
  // winning.
  const FileSettings windowed = Read("fullscreen = no\n");
  EXPECT_TRUE(
      WindowSettingsFrom(CommandLineOverFile(windowed.line, Parsed({"--fullscreen"}))).fullscreen);
}

// The example installed for players sets every value to what fieldmenu uses anyway.
TEST_F(SettingsOptionsTest, TheShippedExampleReadsAndChangesNothing) {
  FileSettings file;
  const std::string example = std::string(FIELDMENU_SOURCE_DIR) + "/packaging/fieldmenu.conf";
  // A missing file is not a fault to the reader, so without this check a wrong path would pass the
  // next line.
  ASSERT_TRUE(fs::exists(example));
  EXPECT_EQ(ReadFileSettings(example, file), std::nullopt);
  // The example must hold active settings; if they were all commented out, the comparisons below
  // would compare the command line with itself.
  EXPECT_FALSE(file.line.options.empty());
  // The file's values must also leave alone what an argument implies: "--scale 2" has to give the
  // same window with the example beneath it as without.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--scale", "2"}, {"--window"}}) {
    const CommandLine command = Parsed(args);
    const WindowSettings with = WindowSettingsFrom(CommandLineOverFile(file.line, command));
    const WindowSettings without = WindowSettingsFrom(command);
    EXPECT_EQ(with.fullscreen, without.fullscreen);
    EXPECT_EQ(with.scale, without.scale);
    EXPECT_EQ(with.integer_scale, without.integer_scale);
    EXPECT_EQ(with.aspect, without.aspect);
  }
  // These are checked by presence, since the comparison above covers window settings alone. An
  // animation setting in the example must not turn into the instant option.
  EXPECT_FALSE(file.line.Has(OptionName::kInstant));
  EXPECT_FALSE(file.line.Has(OptionName::kScreenshotDir));
  // Empty means that neither the keys setting nor the [bindings] section of the example changes a
  // key.
  EXPECT_TRUE(KeyBindingsFrom(file.line, file.bindings).bindings.empty());
}

}  // namespace
