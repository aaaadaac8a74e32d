// What both programs take from their command line before the program starts: where the font is
// read from, and for the window, how it shows the picture.
#pragma once

#include "platform/options/command_line.h"
#include "platform/speech/narration.h"

// --font FILE names the font outright; otherwise "scr13.fnt" is looked for in the current
// directory and then, for an installed program, in its data folders, with the places searched
// named on standard error when it is nowhere. Call after any reset of the program's state.
void UseFontOptions(const CommandLine& line, const ProgramSyntax& syntax);

// --speech: off when not given, brief when given alone, else the level it names.
NarrationLevel NarrationLevelFrom(const CommandLine& line);
