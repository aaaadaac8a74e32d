// The option table against what a user reads: every option a program takes, with each of its
// choices, in its manual page and the README; every setting in the README, the manual page and the
// example settings file. A new option or setting fails here until it is written up.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/host/files/folder_places.h"
#include "platform/options/command_line.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kSourceDir = FIELDMENU_SOURCE_DIR;

// A manual page as its reader sees the names: roff's "\-" is a plain hyphen.
std::string ManualPage(const std::string& name) {
  return std::regex_replace(ReadFile(kSourceDir + "/packaging/" + name + ".6"), std::regex("\\\\-"),
                            "-");
}

// The '|'-separated values of a choice.
std::vector<std::string> Choices(const char* choices) {
  std::vector<std::string> values;
  if (choices == nullptr) return values;
  const std::string all = choices;
  for (std::size_t start = 0;;) {
    const std::size_t bar = all.find('|', start);
    values.push_back(all.substr(start, bar - start));
    if (bar == std::string::npos) return values;
    start = bar + 1;
  }
}

TEST(OptionDocsTest, EveryOptionIsInItsManualPageAndTheReadme) {
  const std::string readme = ReadFile(kSourceDir + "/README.md");
  for (const ProgramSyntax* syntax : {&WindowProgramSyntax(), &ReplaySyntax()}) {
    const std::string manual = ManualPage(syntax->program);
    for (OptionName name : syntax->options) {
      const OptionEntry& entry = EntryOf(name);
      const std::string label = OptionLabel(entry);
      SCOPED_TRACE(std::string(syntax->program) + " " + label);
      EXPECT_TRUE(std::regex_search(manual, std::regex(label + "\\b"))) << "not in the manual";
      EXPECT_NE(readme.find("`" + label), std::string::npos) << "not in the README";
      if (entry.short_name != 0) {
        const std::string letter = std::string("-") + entry.short_name;
        EXPECT_NE(manual.find(letter), std::string::npos) << letter << " not in the manual";
        EXPECT_NE(readme.find("`" + letter + "`"), std::string::npos) << letter;
      }
      // Each choice on a line that names the option.
      for (const std::string& choice : Choices(entry.choices)) {
        const std::regex beside(label + "\\b[^\n]*" + choice);
        EXPECT_TRUE(std::regex_search(manual, beside)) << choice << " not in the manual";
        EXPECT_TRUE(std::regex_search(readme, std::regex("`" + label + "\\b[^\n]*" + choice)))
            << choice << " not in the README";
      }
    }
  }
}

// What a player looks for beside the options: the controller, the window's own keys, and where
// the settings file is; in the window program's --help (in the running system's names for its
// places) and in both manual pages (Linux's).
TEST(OptionDocsTest, HelpAndManualPagesNameTheControllerWindowKeysAndSettingsFile) {
  const std::string manual_settings = "$XDG_CONFIG_HOME/fieldmenu/fieldmenu.conf";
  const FolderPlaces& places = HelpFolderPlaces();
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> places;
  } documents[] = {
      {"fieldmenu --help",
       UsageText(WindowProgramSyntax()),
       {places.settings_file, places.window_memory, places.screenshots}},
      {"fieldmenu.6", ManualPage("fieldmenu"), {manual_settings}},
      {"fieldmenu-replay.6", ManualPage("fieldmenu-replay"), {manual_settings}},
  };
  for (const auto& document : documents) {
    SCOPED_TRACE(document.name);
    for (const char* wanted : {"controller", "Alt+Enter", "F11", "F12", "Print"})
      EXPECT_NE(document.text.find(wanted), std::string::npos) << wanted;
    for (const std::string& place : document.places)
      EXPECT_NE(document.text.find(place), std::string::npos) << place;
  }
}

// The README is for players; building, design, testing and performance have pages of their own
// in docs/, each linked from it once.
TEST(OptionDocsTest, ReadmeIsShortAndLinksEachPageOnce) {
  const std::string readme = ReadFile(kSourceDir + "/README.md");
  EXPECT_LT(readme.size(), 10u * 1024u);
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSourceDir + "/docs")) {
    if (entry.path().extension() != ".md") continue;
    ++pages;
    const std::string link = "](docs/" + entry.path().filename().string() + ")";
    std::size_t count = 0;
    for (std::size_t at = readme.find(link); at != std::string::npos;
         at = readme.find(link, at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << link;
  }
  EXPECT_GE(pages, 4);
  // What --version prints, as each program prints it.
  for (const ProgramSyntax* syntax : {&WindowProgramSyntax(), &ReplaySyntax()}) {
    std::string version = VersionLine(*syntax);
    version.pop_back();  // its line break
    EXPECT_NE(readme.find("`" + version + "`"), std::string::npos) << version;
  }
}

TEST(OptionDocsTest, EverySettingIsWrittenUp) {
  const std::string readme = ReadFile(kSourceDir + "/README.md");
  const std::string manual = ManualPage("fieldmenu");
  const std::string example = ReadFile(kSourceDir + "/packaging/fieldmenu.conf");
  int settings = 0;
  for (const OptionEntry& entry : OptionTable()) {
    if (entry.setting == nullptr) continue;
    ++settings;
    const std::string setting = entry.setting;
    SCOPED_TRACE(setting);
    EXPECT_NE(readme.find("| `" + setting + "` |"), std::string::npos) << "not in the README";
    EXPECT_NE(manual.find("\\fB" + setting + "\\fR"), std::string::npos) << "not in the manual";
    EXPECT_TRUE(std::regex_search(example, std::regex("(^|\n)#? ?" + setting + " = ")))
        << "not in the example settings file";
  }
  EXPECT_GT(settings, 0);
}

}  // namespace
