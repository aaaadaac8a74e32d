// The standard descriptors made safe before anything else runs: none of 0, 1 and 2 is left for a
// file or a connection to take, and a report written to a reader that has gone does not kill.
#pragma once

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null (0 for reading, 1 and 2 for
// writing), so that no file or display connection opened later is given its number and taken
// for key input or written into by a report; and ignores SIGPIPE, so that a write to a closed
// pipe fails instead of ending the process. Called first thing in main.
void SecureStandardStreams();
