// SAPI's words: Windows has no command that lists its voices, so the program lists them itself
// when the name asked for is not among them.
#include "platform/options/speech_service_help.h"

const char* SpeechRateHelp() {
  return "how fast speech goes, -100 to 100 (0 the voice's normal); unset, as Windows' "
         "speech settings have it";
}

const char* SpeechVoiceHelp() {
  return "the installed Windows voice of that whole name, such as \"Microsoft Zira Desktop\" "
         "(a name none has lists them); unset, the one chosen in Windows' speech settings";
}
