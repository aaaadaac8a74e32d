// speech-dispatcher's words: the player's server, whose voices spd-say lists.
#include "platform/options/speech_service_help.h"

const char* SpeechRateHelp() {
  return "how fast speech goes, -100 to 100 (0 the server's normal); unset, as the "
         "speech server has it";
}

const char* SpeechVoiceHelp() {
  return "the speech server's voice of that name (spd-say -L lists them); unset, its own";
}
