// The rules a setting's value follows, shared by the settings file and the page's address.
#include "platform/options/setting_rules.h"

#include <optional>
#include <string_view>

#include "platform/host/terminal/shown_text.h"

namespace {

// The match is exact, so "Yes", "YES" and empty text all give nothing. Nothing is kept apart from
// false, because TakeYesNo turns it into a message while false is a valid answer.
std::optional<bool> YesOrNo(std::string_view value) {
  for (std::string_view yes : {"yes", "true", "on", "1"})
    if (value == yes) return true;
  for (std::string_view no : {"no", "false", "off", "0"})
    if (value == no) return false;
  return std::nullopt;
}

void Give(CommandLine& line, OptionName name, const std::string& value) {
  line.options.push_back({name, value});
}

std::string TakeYesNo(const OptionEntry& option, const std::string& value, CommandLine& line) {
  // The option's own choices are tried before yes and no, so a choice keeps its text as the value,
  // as "both" does for integer-scale, where "yes" would give the option with an empty value.
  const bool choice =
      option.value == OptionValue::kOptionalChoice && IsAllowedChoice(option.choices, value);
  if (choice) {
    Give(line, option.name, value);
    return {};
  }
  const std::optional<bool> yes = YesOrNo(value);
  if (!yes)
    return std::string(option.setting) + " is yes or no" +
           (option.value == OptionValue::kOptionalChoice ? std::string(" or ") + option.choices
                                                         : std::string()) +
           ", not '" + ShownText(value) + "'";
  if (*yes) Give(line, option.name, "");
  // With no setting_no, "no" suits but adds nothing, which leaves the option not given.
  if (!*yes && option.setting_no) Give(line, *option.setting_no, "");
  return {};
}

std::string TakeWords(const OptionEntry& option, const std::string& value, CommandLine& line) {
  // setting_words must be set and hold a '|'. From "instant|paced", on is "instant" and off is
  // "paced"; the message names off first.
  const std::string_view words = option.setting_words;
  const std::string_view on = words.substr(0, words.find('|'));
  const std::string_view off = words.substr(words.find('|') + 1);
  if (value != on && value != off)
    return std::string(option.setting) + " is " + std::string(off) + " or " + std::string(on) +
           ", not '" + ShownText(value) + "'";
  if (value == on) Give(line, option.name, "");
  return {};
}

}  // namespace

std::string TakeSettingValue(const OptionEntry& option, const std::string& value,
                             CommandLine& line) {
  switch (option.setting_form) {
    case SettingForm::kYesNo:
      return TakeYesNo(option, value, line);
    case SettingForm::kWords:
      return TakeWords(option, value, line);
    // OptionValueFault accepts empty text for an optional choice, so that case is refused before
    // it is called. A value with a fault leaves `line` unchanged.
    default: {
      // A setting has no "option alone": it names its value.
      if (option.value == OptionValue::kOptionalChoice && value.empty())
        return std::string(option.setting) + " is " + option.choices + ", not ''";
      std::string fault = OptionValueFault(option, value);
      if (fault.empty()) Give(line, option.name, value);
      return fault;
    }
  }
}
