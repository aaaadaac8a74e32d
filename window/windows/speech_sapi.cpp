// Speech through Windows' own voice (SAPI's ISpVoice): the narration stream's listener in the
// Windows program. A thread of its own creates the voice at the first text and hands each text
// on asynchronously, purging what is still being spoken, so the picture never waits for it. Where
// the voice cannot be had or cannot speak (Wine's SAPI answers E_NOTIMPL), that is told once on
// standard error and the menu goes on silent.
#include <windows.h>
// Then initguid.h, so that sapi.h defines the voice's class and interface ids here.
#include <initguid.h>
// And the voice itself.
#include <sapi.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/host/files/windows/wide_text.h"
#include "platform/speech/narration.h"
#include "window/speech.h"

namespace {

// How long the end waits at most for a last text to be handed to the voice.
constexpr std::chrono::milliseconds kFinishWait{500};

struct Speaker {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::optional<std::string> waiting;
  bool started = false;
  bool busy = false;
  bool given_up = false;
  bool retry = false;
  VoiceChoice voice;
};

Speaker& TheSpeaker() {
  static Speaker speaker;
  return speaker;
}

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

// SAPI's rates run from -10 to 10 around the voice's normal one. A voice chosen by name is left
// to the system's setting, which is said once.
void ApplyVoiceChoice(ISpVoice* voice, const VoiceChoice& choice) {
  if (voice == nullptr) return;
  if (choice.rate) voice->SetRate(*choice.rate / 10);
  if (!choice.voice.empty()) {
    std::fputs(
        "fieldmenu: speech: a voice is chosen in Windows' speech settings; "
        "--speech-voice is left out\n",
        stderr);
    std::fflush(stderr);
  }
}

void RunSpeaker() {
  Speaker& speaker = TheSpeaker();
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ISpVoice* voice = nullptr;
  const HRESULT created = CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                           reinterpret_cast<void**>(&voice));
  if (FAILED(created)) Complain("no Windows voice", created);
  std::unique_lock lock(speaker.mutex);
  ApplyVoiceChoice(voice, speaker.voice);
  speaker.given_up = voice == nullptr;
  for (;;) {
    speaker.wake.wait(lock, [&] { return speaker.waiting.has_value(); });
    const std::string text = *speaker.waiting;
    speaker.waiting.reset();
    // After a failure, F2 turning the narration on again tries once more.
    if (speaker.retry && voice != nullptr) speaker.given_up = false;
    speaker.retry = false;
    if (speaker.given_up) {
      speaker.idle.notify_all();
      continue;
    }
    speaker.busy = true;
    lock.unlock();
    const bool spoken = Say(voice, text);
    lock.lock();
    speaker.busy = false;
    speaker.given_up = !spoken;
    speaker.idle.notify_all();
  }
}

}  // namespace

void SpeakAloud(std::string_view text) {
  Speaker& speaker = TheSpeaker();
  {
    std::lock_guard lock(speaker.mutex);
    speaker.waiting = std::string(text);
    if (!speaker.started) {
      speaker.started = true;
      try {
        std::thread(RunSpeaker).detach();
      } catch (const std::system_error&) {
        speaker.given_up = true;
        Complain("no thread to speak on", E_FAIL);
        return;
      }
    }
  }
  speaker.wake.notify_one();
}

void UseVoiceChoice(const VoiceChoice& choice) {
  Speaker& speaker = TheSpeaker();
  std::lock_guard lock(speaker.mutex);
  speaker.voice = choice;
}

void ToggleSpeech() {
  if (CurrentNarrationLevel() == NarrationLevel::kOff) {
    Speaker& speaker = TheSpeaker();
    std::lock_guard lock(speaker.mutex);
    speaker.retry = true;
  }
  ToggleNarration();
}

void FinishSpeech() {
  Speaker& speaker = TheSpeaker();
  std::unique_lock lock(speaker.mutex);
  if (!speaker.started) return;
  speaker.idle.wait_for(lock, kFinishWait, [&] { return !speaker.busy && !speaker.waiting; });
}
