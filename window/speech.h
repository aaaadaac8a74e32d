// Speech through the system's voice (the player's speech-dispatcher on Linux, SAPI on Windows:
// window/speech_voice.h): the narration stream's listener in the window program. Rate and voice
// are the player's settings unless the player chose them for fieldmenu (--speech-rate,
// --speech-voice); the language is always theirs.
#pragma once

#include "platform/speech/narration.h"
#include "platform/speech/voice_choice.h"

// The rate and voice the connection is to use, before the first text.
void UseVoiceChoice(const VoiceChoice& choice);

// The listener to hand the program's run. It only hands the text to a thread of its own, which
// connects at the first text and speaks it, so a slow or missing speech server never holds up
// the picture. A server that cannot be reached, or goes away, gets one line on standard error;
// the menu goes on silent. Each text cancels the one still being spoken.
void SpeakAloud(std::string_view text);

// F2: the narration toggled (ToggleNarration), and when it comes on, the server tried again if it
// had gone.
void ToggleSpeech();

// Asks for the server again at the next text, if it had gone (what F2 does when speech comes on).
void RetrySpeechServer();

// At the program's end: gives the thread a moment to pass on what it holds (a failure's report),
// then leaves it; it never holds the end up for long.
void FinishSpeech();
