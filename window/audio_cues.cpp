// The cues' audio device: opened once and left playing, an empty queue being silence, in the
// format asked for exactly (SDL converts), so the tones are made at its rate.
#include "window/audio_cues.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "platform/speech/cue_tone.h"

namespace {

constexpr int kSampleRate = 44'100;

struct {
  SDL_AudioDeviceID device = 0;
} cues = {};

}  // namespace

bool StartAudioCues() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "fieldmenu: audio cues: no audio (%s); the menu goes on without them\n",
                 SDL_GetError());
    std::fflush(stderr);
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  cues.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (cues.device == 0) {
    std::fprintf(stderr,
                 "fieldmenu: audio cues: no audio device (%s); the menu goes on without them\n",
                 SDL_GetError());
    std::fflush(stderr);
    // Left running, the audio subsystem would only watch for devices nobody opens: SDL's ALSA
    // driver looks ten times a second, and wakes the idle window as often.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(cues.device, 0);
  return true;
}

void PlayCue(CueKind cue, const PointerPlace& place) {
  if (cues.device == 0) return;
  const std::vector<std::int16_t> samples = CueSamples(cue, place, kSampleRate);
  SDL_ClearQueuedAudio(cues.device);
  SDL_QueueAudio(cues.device, samples.data(),
                 static_cast<Uint32>(samples.size() * sizeof samples[0]));
}
