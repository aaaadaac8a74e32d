// The audio cues (--audio-cues): the narration stream's cue listener in the window program, a
// short tone through SDL's audio for each wrap and refusal, whatever the speech does.
#pragma once

#include "platform/speech/narration.h"

// Opens the audio device; false, after one line on standard error, when there is none, and then
// the menu goes on without cues.
bool StartAudioCues();

// The listener: queues the cue's tone, cutting off one still playing.
void PlayCue(CueKind cue, const PointerPlace& place);
