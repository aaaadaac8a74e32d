// The table itself, and the value checks that the command line and the settings file share.
#include "platform/options/option_table.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/host/terminal/shown_text.h"
#include "platform/speech/voice_choice.h"

namespace {

using enum OptionName;

// Holds the options of both programs as constant rows, and answers questions about a row: find it
// by option or by setting name, spell its label, judge a value for it. ParseCommandLine builds its
// getopt_long tables from these rows through EntryOf, then passes each scanned value to
// OptionValueFault before storing it. A row's value kind decides which other fields count: whole
// numbers use min and max, choices the bar-separated list. The rows are fixed at compile time, so
// pointers and references to them stay good for the whole run.
constexpr std::array kOptions = {
    OptionEntry{.name = kHelp, .long_name = "help", .short_name = 'h'},
    OptionEntry{.name = kVersion, .long_name = "version", .short_name = 'V'},
    OptionEntry{.name = kFullscreen,
                .long_name = "fullscreen",
                .setting = "fullscreen",
                .setting_form = SettingForm::kYesNo,
                .setting_no = kWindow},
    OptionEntry{.name = kWindow, .long_name = "window"},
    OptionEntry{.name = kScale,
                .long_name = "scale",
                .value = OptionValue::kWholeNumber,
                .value_name = "N",
                .min = 1,
                .max = 16,
                .setting = "scale",
                .setting_form = SettingForm::kValue},
    OptionEntry{.name = kIntegerScale,
                .long_name = "integer-scale",
                .value = OptionValue::kOptionalChoice,
                .value_name = "vertical|both",
                .choices = "vertical|both",
                .setting = "integer-scale",
                .setting_form = SettingForm::kYesNo},
    OptionEntry{.name = kAspect,
                .long_name = "aspect",
                .value = OptionValue::kChoice,
                .value_name = "4:3|square",
                .choices = "4:3|square",
                .setting = "aspect",
                .setting_form = SettingForm::kValue},
    OptionEntry{.name = kFont,
                .long_name = "font",
                .value = OptionValue::kPath,
                .value_name = "FILE",
                .setting = "font",
                .setting_form = SettingForm::kValue},
    OptionEntry{.name = kState,
                .long_name = "state",
                .value = OptionValue::kPath,
                .value_name = "STATE.json"},
    OptionEntry{
        .name = kFrames, .long_name = "frames", .value = OptionValue::kPath, .value_name = "DIR"},
    OptionEntry{.name = kInstant,
                .long_name = "instant",
                .setting = "animation",
                .setting_form = SettingForm::kWords,
                .setting_words = "instant|paced"},
    OptionEntry{.name = kScreenshotDir,
                .long_name = "screenshot-dir",
                .value = OptionValue::kPath,
                .value_name = "DIR",
                .setting = "screenshot-dir",
                .setting_form = SettingForm::kValue},
    OptionEntry{.name = kScreenshotShape,
                .long_name = "screenshot-shape",
                .value = OptionValue::kChoice,
                .value_name = "raw|4:3",
                .choices = "raw|4:3",
                .setting = "screenshot-shape",
                .setting_form = SettingForm::kValue},
    OptionEntry{.name = kKeys,
                .long_name = "keys",
                .value = OptionValue::kChoice,
                .value_name = "pc|modern",
                .choices = "pc|modern",
                .setting = "keys",
                .setting_form = SettingForm::kValue},
    OptionEntry{
        .name = kGif, .long_name = "gif", .value = OptionValue::kPath, .value_name = "FILE"},
    OptionEntry{.name = kSpeech,
                .long_name = "speech",
                .value = OptionValue::kOptionalChoice,
                .value_name = "off|brief|full",
                .choices = "off|brief|full",
                .setting = "speech",
                .setting_form = SettingForm::kValue},
    OptionEntry{.name = kSpeechRate,
                .long_name = "speech-rate",
                .value = OptionValue::kWholeNumber,
                .value_name = "N",
                .min = kSlowestSpeechRate,
                .max = kFastestSpeechRate,
                .setting = "speech-rate",
                .setting_form = SettingForm::kValue},
    OptionEntry{.name = kSpeechVoice,
                .long_name = "speech-voice",
                .value = OptionValue::kText,
                .value_name = "NAME",
                .setting = "speech-voice",
                .setting_form = SettingForm::kValue},
    OptionEntry{.name = kBraille,
                .long_name = "braille",
                .setting = "braille",
                .setting_form = SettingForm::kYesNo},
    OptionEntry{.name = kAudioCues,
                .long_name = "audio-cues",
                .setting = "audio-cues",
                .setting_form = SettingForm::kYesNo},
    OptionEntry{.name = kNarration,
                .long_name = "narration",
                .value = OptionValue::kPath,
                .value_name = "FILE"},
    OptionEntry{.name = kWindowKeys, .long_name = "window-keys"},
};

}  // namespace

std::span<const OptionEntry> OptionTable() {
  return kOptions;
}

// A linear search by name, so the rows need not follow the order of the enumerators. A new
// OptionName needs a row of its own, since callers get a reference and cannot be told that none
// was found.
const OptionEntry& EntryOf(OptionName name) {
  for (const OptionEntry& entry : kOptions)
    if (entry.name == name) return entry;
  // A name without a row gets the first one, the row of --help.
  return kOptions[0];
}

// Matches the settings file's spelling, case included, which may differ from the long option:
// "animation" finds the row of --instant, while "instant" finds nothing and gives nullptr.
const OptionEntry* EntryOfSetting(std::string_view setting) {
  for (const OptionEntry& entry : kOptions)
    if (entry.setting != nullptr && entry.setting == setting) return &entry;
  return nullptr;
}

std::string OptionLabel(const OptionEntry& entry) {
  // The long spelling serves in messages even when the user typed the short letter.
  return std::string("--") + entry.long_name;
}

// Compares the value with each piece between bars, whole and case-sensitive. For "raw|4:3" and the
// value "4:3", the first round compares "raw", drops four characters, and the second compares the
// remaining "4:3". `choices` must not be null.
bool IsAllowedChoice(const char* choices, std::string_view value) {
  std::string_view rest = choices;
  while (true) {
    const std::size_t bar = rest.find('|');
    // With no bar left, `bar` is npos and substr yields the whole rest, so the last choice is
    // compared before the next line gives up.
    if (rest.substr(0, bar) == value) return true;
    if (bar == std::string_view::npos) return false;
    rest.remove_prefix(bar + 1);
  }
}

// Returns an empty string for a good value, otherwise the complaint to show.
// CommandLine::WholeNumber ignores parse errors because this check has run first.
std::string OptionValueFault(const OptionEntry& entry, const std::string& value) {
  const std::string bad = "bad value '" + ShownText(value) + "' for " + OptionLabel(entry);
  switch (entry.value) {
    case OptionValue::kWholeNumber: {
      int number = 0;
      const char* end = value.data() + value.size();
      const auto [stop, status] = std::from_chars(value.data(), end, number);
      // The whole text must be the number: "4x" stops before the end, empty text and an
      // overflowing number set `status`. For --scale, 16 passes and 17 does not.
      if (status == std::errc() && stop == end && number >= entry.min && number <= entry.max)
        return {};
      return bad + " (a whole number from " + std::to_string(entry.min) + " to " +
             std::to_string(entry.max) + ")";
    }
    case OptionValue::kOptionalChoice:
      // Empty means the option stood alone, as in a bare --speech. ParseCommandLine refuses
      // "--speech=" itself, because only it can tell the two apart.
      if (value.empty()) return {};
      [[fallthrough]];
    case OptionValue::kChoice:
      if (IsAllowedChoice(entry.choices, value)) return {};
      return bad + " (" + entry.choices + ")";
    case OptionValue::kPath:
    case OptionValue::kText:
      // Only emptiness is checked; whether the path exists is not looked at here.
      if (!value.empty()) return {};
      return OptionLabel(entry) + " needs a " + entry.value_name;
    // A flag has no value to judge. A new value kind without a case would also land here and
    // accept any text.
    default:
      return {};
  }
}
