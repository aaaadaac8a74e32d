// What the speaker (window/speech.cpp) asks of the system's voice: speech-dispatcher on Linux
// (posix/speech_dispatcher.cpp), SAPI's ISpVoice on Windows (windows/speech_sapi.cpp). The
// speaker's thread, its slot for the newest text and the retry after a failure are the same on
// both; everything here but the first runs on the speaker's thread.
#pragma once

#include <chrono>
#include <string>

#include "platform/speech/voice_choice.h"

// How long the program's end waits at most for a last text to be handed to the voice.
extern const std::chrono::milliseconds kSpeechFinishWait;

// Said once when no thread could be had to speak on: the menu goes on silent.
void ComplainOfNoSpeakerThread();

// Makes the speaker's thread ready for the voice, before its first text.
void PrepareSpeakerThread();

// Speaks `text`, cutting short what is still being said. The voice is opened at the first text,
// with the player's choice, and again after a failure if it can be. False when it cannot speak,
// which is said on standard error; the speaker then passes texts by until F2 asks again.
bool SpeakWithVoice(const std::string& text, const VoiceChoice& choice);
