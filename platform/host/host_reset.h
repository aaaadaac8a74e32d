// One reset for all the host services, so a test or an in-process run starts like a fresh process.
#pragma once

// Keys, the key queue, random numbers, the ending, the prompt's terminal and the input file back to
// their start-of-run state. The display is reset apart (ResetDisplay), as it belongs to the screen.
void ResetHost();
