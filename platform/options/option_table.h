// Every option either program knows, in one table: its command-line form, its name and form in the
// settings file and the checks on its value; its help line is in option_help.h. The parser, the
// settings reader, the
// --help text and the documentation test all read this table, so an option is added in one place.
#pragma once

#include <optional>
#include <span>
#include <string>

enum class OptionName {
  kHelp,
  kVersion,
  kFullscreen,
  kWindow,
  kScale,
  kIntegerScale,
  kAspect,
  kFont,
  kState,
  kFrames,
  kInstant,
  kScreenshotDir,
  kScreenshotShape,
  kKeys,
  kGif,
  kSpeech,
  kSpeechRate,
  kSpeechVoice,
  kBraille,
  kAudioCues,
  kNarration,
  kWindowKeys,
};

enum class OptionValue {
  kNone,
  kWholeNumber,
  kChoice,
  kOptionalChoice,  // --name alone, or --name=CHOICE joined by "=" as getopt_long takes it
  kPath,
  kText,  // any text but none, as given
};

// How the settings file writes an option.
enum class SettingForm {
  kNone,   // the file cannot set it
  kValue,  // the option's own value, with the same checks
  // yes gives the option with no value, no gives `setting_no` or nothing; an option with an
  // optional choice also takes the choice itself.
  kYesNo,
  kWords,  // `setting_words` "ON|OFF": ON gives the option, OFF nothing
};

struct OptionEntry {
  OptionName name;
  const char* long_name;
  char short_name = 0;  // 0 when there is none
  OptionValue value = OptionValue::kNone;
  const char* value_name = nullptr;  // as the usage shows it: "N", "FILE"
  int min = 0;                       // kWholeNumber: the range allowed
  int max = 0;
  const char* choices = nullptr;  // kChoice, kOptionalChoice: the values allowed, '|' between
  const char* setting = nullptr;  // its name in the settings file; null when there is none
  SettingForm setting_form = SettingForm::kNone;
  const char* setting_words = nullptr;        // kWords
  std::optional<OptionName> setting_no = {};  // kYesNo: the option that "no" stands for
};

std::span<const OptionEntry> OptionTable();
const OptionEntry& EntryOf(OptionName name);
// The entry whose settings-file name is `setting`, or null.
const OptionEntry* EntryOfSetting(std::string_view setting);

// "--name", as messages and the usage name an option.
std::string OptionLabel(const OptionEntry& entry);
// Whether `value` is one of the '|'-separated `choices`.
bool IsAllowedChoice(const char* choices, std::string_view value);

// Why `value` does not suit the option (a number out of range, a choice not offered, an empty
// path), or empty text when it does: the same check for the command line and the settings file.
// An optional choice given without a value is passed as empty text and suits.
std::string OptionValueFault(const OptionEntry& entry, const std::string& value);
