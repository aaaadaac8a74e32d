// The player's voice by name on Windows: SAPI's installed voices are the tokens of its voice
// category, each named by its "Name" attribute ("Microsoft Zira Desktop"), as .NET's and
// PowerShell's voice lists show them. Matched as Linux matches speech-dispatcher's voices: the
// whole name, letter for letter and case for case.
#pragma once

#include <string>

struct ISpVoice;

// Sets `voice` to the installed voice named `name`. A name no voice has (the whole category
// missing included) is said once on standard error with the names there are, as is a voice that
// cannot be set; either way the voice stays Windows' own.
void ChooseSapiVoice(ISpVoice* voice, const std::string& name);
