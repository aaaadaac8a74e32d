// Speech in a process of its own. libspeechd ends the process it runs in (exit()) when a speech
// server's reply makes no sense to it, so its client (window/speech.h) runs in a child forked at
// the first text: a broken server costs the child, which says so in one line, and never the menu,
// which goes on silent until F2 asks for the server again.
#pragma once

#include <string_view>

// The narration listener: the text handed to the child, which speaks it as SpeakAloud does. Never
// waits for the child.
void SpeakInSpeechProcess(std::string_view text);
// F2: ToggleSpeech, and when speech comes on, the server asked for again (by a new child, if the
// last one has ended).
void ToggleSpeechInSpeechProcess();
// At the program's end: FinishSpeech in the child, waited for as long as FinishSpeech waits; the
// child then ends.
void FinishSpeechProcess();
