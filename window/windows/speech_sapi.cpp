// The speaker's voice on Windows: SAPI's ISpVoice, created on the speaker's thread at the first
// text with the player's voice and rate (sapi_voice_choice.h); each text is handed on
// asynchronously, purging what is still being spoken. Where the voice cannot be had or cannot
// speak (Wine's SAPI answers E_NOTIMPL), that is told once on standard error and the menu goes on
// silent.
#include <windows.h>
// Then initguid.h, so that sapi.h defines the voice's class and interface ids here.
#include <initguid.h>
// And the voice itself.
#include <sapi.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/host/files/windows/wide_text.h"
#include "window/speech_voice.h"
#include "window/windows/sapi_voice_choice.h"

namespace {

struct {
  bool tried = false;  // the voice is created once; a failure to create it is final
  ISpVoice* voice = nullptr;
} sapi = {};

void Complain(const char* what, HRESULT result) {
  std::fprintf(stderr, "fieldmenu: speech: %s (0x%08lX); the menu goes on silent\n", what,
               static_cast<unsigned long>(result));
  std::fflush(stderr);
}

// Speaks `text`, cutting short what is still being said. False when the voice fails.
bool Say(ISpVoice* voice, const std::string& text) {
  const std::wstring wide = WideText(text);
  const HRESULT result =
      voice->Speak(wide.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr);
  if (SUCCEEDED(result)) return true;
  Complain("Windows' voice cannot speak", result);
  return false;
}

// The voice the player named, then the rate: SAPI's rates run from -10 to 10 around the voice's
// normal one.
void ApplyVoiceChoice(ISpVoice* voice, const VoiceChoice& choice) {
  if (voice == nullptr) return;
  if (!choice.voice.empty()) ChooseSapiVoice(voice, choice.voice);
  if (choice.rate) voice->SetRate(*choice.rate / 10);
}

void CreateVoice(const VoiceChoice& choice) {
  sapi.tried = true;
  const HRESULT created = CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                           reinterpret_cast<void**>(&sapi.voice));
  if (FAILED(created)) {
    sapi.voice = nullptr;
    Complain("no Windows voice", created);
  }
  ApplyVoiceChoice(sapi.voice, choice);
}

}  // namespace

const std::chrono::milliseconds kSpeechFinishWait{500};

void ComplainOfNoSpeakerThread() {
  Complain("no thread to speak on", E_FAIL);
}

void PrepareSpeakerThread() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
}

// After a failure to speak, F2 turning the narration on again tries once more; a voice that could
// not be created stays silent.
bool SpeakWithVoice(const std::string& text, const VoiceChoice& choice) {
  if (!sapi.tried) CreateVoice(choice);
  return sapi.voice != nullptr && Say(sapi.voice, text);
}
