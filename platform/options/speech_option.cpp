// The speech options' values: the narration level and the voice.
#include "platform/options/speech_option.h"

NarrationLevel NarrationLevelFrom(const CommandLine& line) {
  if (!line.Has(OptionName::kSpeech)) return NarrationLevel::kOff;
  const std::string value = line.Value(OptionName::kSpeech);
  if (value.empty()) return NarrationLevel::kBrief;
  return NarrationLevelNamed(value).value_or(NarrationLevel::kOff);
}

VoiceChoice VoiceChoiceFrom(const CommandLine& line) {
  VoiceChoice choice;
  // The parser has checked the rate's range.
  if (line.Has(OptionName::kSpeechRate)) choice.rate = line.WholeNumber(OptionName::kSpeechRate);
  if (line.Has(OptionName::kSpeechVoice)) choice.voice = line.Value(OptionName::kSpeechVoice);
  return choice;
}
