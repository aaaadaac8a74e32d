// The option table against what a user reads: every option a program takes, with each of its
// choices, in its manual page and the README; every setting in the README, the manual page and the
// example settings file. A new option or setting fails here until it is written up.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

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
