// The help lines of the speech options that name the system's speech service: speech-dispatcher
// on Linux, SAPI on Windows, whose voices are named and listed in different places.
#pragma once

// --speech-rate: the range, and what unset leaves it to.
const char* SpeechRateHelp();
// --speech-voice: which names it takes, and where the player finds them.
const char* SpeechVoiceHelp();
