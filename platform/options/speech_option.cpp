// The speech option's value as a narration level.
#include "platform/options/speech_option.h"

NarrationLevel NarrationLevelFrom(const CommandLine& line) {
  if (!line.Has(OptionName::kSpeech)) return NarrationLevel::kOff;
  const std::string value = line.Value(OptionName::kSpeech);
  if (value.empty()) return NarrationLevel::kBrief;
  return NarrationLevelNamed(value).value_or(NarrationLevel::kOff);
}
