// How much the menu says, as a program's command line (and the window's settings file) asks.
#pragma once

#include "platform/options/command_line.h"
#include "platform/speech/narration.h"
#include "platform/speech/voice_choice.h"

// --speech: off when not given, brief when given alone, else the level it names.
NarrationLevel NarrationLevelFrom(const CommandLine& line);

// --speech-rate and --speech-voice; each unset when not given.
VoiceChoice VoiceChoiceFrom(const CommandLine& line);
