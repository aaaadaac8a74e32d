// Speech on the page: the narration stream goes to the page's live region, which the player's own
// screen reader reads in the player's own voice.
#pragma once

#include <string_view>

#include "platform/speech/narration.h"

// The listener to hand the program's run.
void SayOnPage(std::string_view text);

// The level ?speech= on the page's address asks for; brief when not given.
NarrationLevel PageSpeechLevel();
