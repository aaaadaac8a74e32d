// Windows' voice answers with error codes rather than ending the program, so it needs no process
// of its own: the speech interface's calls go straight to the SAPI driver (speech_sapi.cpp).
#include "window/speech_process.h"

#include "window/speech.h"

void SpeakInSpeechProcess(std::string_view text) {
  SpeakAloud(text);
}

void ToggleSpeechInSpeechProcess() {
  ToggleSpeech();
}

void FinishSpeechProcess() {
  FinishSpeech();
}
