// Where the font is read from, as both programs' command lines say.
#pragma once

#include "platform/options/command_line.h"

// --font FILE names the font outright; otherwise "scr13.fnt" is looked for in the current
// directory and then, for an installed program, in its data folders, with the places searched
// named on standard error when it is nowhere. Call after any reset of the program's state.
void UseFontOptions(const CommandLine& line, const ProgramSyntax& syntax);
