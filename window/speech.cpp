// The speaking thread. The program's thread only leaves the newest text in a slot and wakes the
// speaker; a text not yet taken is replaced, as it would be cancelled at once anyway. The speaker
// holds the one connection: opened at the first text (so with speech off nothing ever reaches the
// server), then for each text a cancel of what is being said and the new text at text priority.
#include "window/speech.h"

#include <libspeechd.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace {

constexpr auto kFinishWait = std::chrono::milliseconds(300);

struct Speaker {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::optional<std::string> waiting;  // the newest text, not yet taken by the speaker
  bool busy = false;                   // the speaker is talking to the server
  bool started = false;
  bool given_up = false;  // the server could not be reached or went away
  bool retry = false;     // F2 asks for the server again
  VoiceChoice voice;      // set before the speaker starts, read only by it afterwards
};

// Never destroyed: the speaker thread may still be inside the library when the program exits.
Speaker& TheSpeaker() {
  static Speaker* speaker = new Speaker;
  return *speaker;
}

// One line, whatever the library's reason holds.
void Complain(std::string what) {
  for (char& c : what)
    if (c == '\n' || c == '\r') c = ' ';
  while (!what.empty() && what.back() == ' ') what.pop_back();
  std::fprintf(stderr, "fieldmenu: speech: %s; the menu goes on without it\n", what.c_str());
}

// Signals belong to the program's thread; a write to a server that has gone gives an error here
// instead of SIGPIPE.
void BlockSignals() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

SPDConnection* Connect() {
  char* error = nullptr;
  SPDConnection* connection =
      spd_open2("fieldmenu", "menu", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  // The library's reason is its whole autospawn log, hundreds of characters a person cannot act
  // on; what to do is the one thing worth a line.
  if (connection == nullptr)
    Complain("cannot reach the speech server: install or start speech-dispatcher");
  std::free(error);
  return connection;
}

// Whether the server lists a voice of that name; its names are what the player sees in
// `spd-say -L`.
bool ServerHasVoice(SPDConnection* connection, const std::string& name) {
  SPDVoice** voices = spd_list_synthesis_voices(connection);
  bool found = false;
  for (SPDVoice** voice = voices; voice != nullptr && *voice != nullptr; ++voice)
    if ((*voice)->name != nullptr && name == (*voice)->name) found = true;
  if (voices != nullptr) free_spd_voices(voices);
  return found;
}

// The player's own choices for this program, on the connection only: the server's settings for
// other programs stay as they were. A voice the server does not have is said once and left.
void ApplyVoiceChoice(SPDConnection* connection, const VoiceChoice& choice) {
  if (choice.rate) spd_set_voice_rate(connection, *choice.rate);
  if (choice.voice.empty()) return;
  if (ServerHasVoice(connection, choice.voice)) {
    spd_set_synthesis_voice(connection, choice.voice.c_str());
    return;
  }
  std::fprintf(stderr,
               "fieldmenu: speech: the speech server has no voice \"%s\" (spd-say -L lists "
               "them); its own is used\n",
               choice.voice.c_str());
}

bool Say(SPDConnection* connection, const std::string& text) {
  spd_cancel(connection);
  return spd_say(connection, SPD_TEXT, text.c_str()) >= 0;
}

void RunSpeaker() {
  BlockSignals();
  Speaker& speaker = TheSpeaker();
  SPDConnection* connection = nullptr;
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
    if (connection == nullptr) {
      connection = Connect();
      if (connection != nullptr) ApplyVoiceChoice(connection, speaker.voice);
    }
    bool said = connection != nullptr && Say(connection, text);
    if (connection != nullptr && !said) {
      Complain("the speech server went away");
      spd_close(connection);
      connection = nullptr;
    }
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
        Complain("no thread to speak on");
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
  speaker.idle.wait_for(lock, kFinishWait, [&] { return !speaker.busy && !speaker.waiting; });
}
