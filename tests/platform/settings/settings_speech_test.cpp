// How much the menu says and in what voice, from the real parser's command line and a real settings
// file: off unless asked, brief for --speech alone, the rate and voice unset unless asked, and the
// command line over the file.
#include "platform/options/speech_option.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/settings/settings_options.h"
#include "tests/support/parsed_options.h"
#include "tests/support/scratch_dir.h"

namespace {

// The command line the program reads: `args` over a settings file that holds `file`.
std::optional<CommandLine> LineOver(const ScratchDir& dir, const char* file,
                                    const std::vector<std::string>& args) {
  KeyBindings bindings;
  return OptionsWithSettingsFile(ParsedWindowOptions(args),
                                 WriteFile(dir / "fieldmenu.conf", file).string(), bindings);
}

TEST(NarrationLevelFromTest, CommandLineOverSettingsFile) {
  struct Case {
    const char* file;
    std::vector<std::string> args;
    NarrationLevel level;
  };
  const Case cases[] = {
      {"", {}, NarrationLevel::kOff},
      {"", {"--speech"}, NarrationLevel::kBrief},
      {"", {"--speech=full"}, NarrationLevel::kFull},
      {"speech = full\n", {}, NarrationLevel::kFull},
      {"speech = brief\n", {"--speech=off"}, NarrationLevel::kOff},
      {"speech = off\n", {"--speech"}, NarrationLevel::kBrief},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " with " + std::to_string(c.args.size()) + " arguments");
    const std::optional<CommandLine> line = LineOver(dir, c.file, c.args);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(NarrationLevelFrom(*line), c.level);
  }
}

TEST(VoiceChoiceFromTest, UnsetUnlessAskedAndTheCommandLineOverTheFile) {
  struct Case {
    const char* file;
    std::vector<std::string> args;
    std::optional<int> rate;
    std::string voice;
  };
  const Case cases[] = {
      {"", {}, std::nullopt, ""},
      {"", {"--speech-rate", "-100", "--speech-voice", "Alice (en)"}, -100, "Alice (en)"},
      {"speech-rate = 40\nspeech-voice = x\n", {}, 40, "x"},
      {"speech-rate = 40\n", {"--speech-rate=0"}, 0, ""},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " with " + std::to_string(c.args.size()) + " arguments");
    const std::optional<CommandLine> line = LineOver(dir, c.file, c.args);
    ASSERT_TRUE(line.has_value());
    const VoiceChoice choice = VoiceChoiceFrom(*line);
    EXPECT_EQ(choice.rate, c.rate);
    EXPECT_EQ(choice.voice, c.voice);
  }
}

}  // namespace
