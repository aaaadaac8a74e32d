// The current announcement on the player's braille display, through BrlAPI (brltty's), whatever
// the speech does: the narration stream's shown-text listener in the window program, opt-in with
// --braille. A long announcement shows a display's width at a time from its start; the display's
// own keys for the next and the last window pan along it.
#pragma once

#include <string_view>

// The listener. It only hands the text to a thread of its own, which connects at the first text
// (BRLAPI_HOST and BRLAPI_AUTH say where and how, as for every BrlAPI program) and shows it, so a
// slow or missing brltty never holds up the picture. A brltty that cannot be reached, or goes
// away, gets one line on standard error; the menu goes on without braille.
void ShowOnBraille(std::string_view text);
