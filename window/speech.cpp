// The speaking thread, the same on every system. The program's thread only leaves the newest text
// in a slot and wakes the speaker; a text not yet taken is replaced, as it would be cancelled at
// once anyway. The speaker alone talks to the system's voice (window/speech_voice.h), so a slow or
// missing voice never holds up the picture.
#include "window/speech.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "window/speech_voice.h"

namespace {

struct Speaker {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::optional<std::string> waiting;  // the newest text, not yet taken by the speaker
  bool busy = false;                   // the speaker is talking to the voice
  bool started = false;
  bool given_up = false;  // the voice could not be had or failed
  bool retry = false;     // F2 asks for the voice again
  VoiceChoice voice;      // set before the speaker starts, read only by it afterwards
};

// Never destroyed: the speaker thread may still be inside the voice's library when the program
// exits.
Speaker& TheSpeaker() {
  static Speaker* speaker = new Speaker;
  return *speaker;
}

void RunSpeaker() {
  PrepareSpeakerThread();
  Speaker& speaker = TheSpeaker();
  std::unique_lock lock(speaker.mutex);
  for (;;) {
    speaker.wake.wait(lock, [&] { return speaker.waiting.has_value(); });
    std::string text = std::move(*speaker.waiting);
    speaker.waiting.reset();
    if (speaker.retry) speaker.given_up = speaker.retry = false;
    if (speaker.given_up) {
      speaker.idle.notify_all();
      continue;
    }
    speaker.busy = true;
    lock.unlock();
    const bool said = SpeakWithVoice(text, speaker.voice);
    lock.lock();
    speaker.busy = false;
    if (!said) speaker.given_up = true;
    if (!speaker.waiting) speaker.idle.notify_all();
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
        speaker.given_up = true;  // no thread: the menu goes on silent
        ComplainOfNoSpeakerThread();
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

void RetrySpeechServer() {
  Speaker& speaker = TheSpeaker();
  std::lock_guard lock(speaker.mutex);
  speaker.retry = true;
}

void ToggleSpeech() {
  if (CurrentNarrationLevel() == NarrationLevel::kOff) RetrySpeechServer();
  ToggleNarration();
}

void FinishSpeech() {
  Speaker& speaker = TheSpeaker();
  std::unique_lock lock(speaker.mutex);
  if (!speaker.started) return;
  speaker.idle.wait_for(lock, kSpeechFinishWait, [&] { return !speaker.busy && !speaker.waiting; });
}
