// The speaker's voice on Linux: the player's speech-dispatcher. The speaker's thread holds the one
// connection: opened at the first text (so with speech off nothing ever reaches the server), then
// for each text a cancel of what is being said and the new text at text priority.
#include <libspeechd.h>
#include <pthread.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "window/speech_voice.h"

namespace {

struct {
  SPDConnection* connection = nullptr;  // the speaker thread's only
} server = {};

// One line, whatever the library's reason holds.
void Complain(std::string what) {
  for (char& c : what)
    if (c == '\n' || c == '\r') c = ' ';
  while (!what.empty() && what.back() == ' ') what.pop_back();
  std::fprintf(stderr, "fieldmenu: speech: %s; the menu goes on without it\n", what.c_str());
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

}  // namespace

const std::chrono::milliseconds kSpeechFinishWait{300};

void ComplainOfNoSpeakerThread() {
  Complain("no thread to speak on");
}

// Signals belong to the program's thread; a write to a server that has gone gives an error here
// instead of SIGPIPE.
void PrepareSpeakerThread() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

bool SpeakWithVoice(const std::string& text, const VoiceChoice& choice) {
  if (server.connection == nullptr) {
    server.connection = Connect();
    if (server.connection != nullptr) ApplyVoiceChoice(server.connection, choice);
  }
  const bool said = server.connection != nullptr && Say(server.connection, text);
  if (server.connection != nullptr && !said) {
    Complain("the speech server went away");
    spd_close(server.connection);
    server.connection = nullptr;
  }
  return said;
}
