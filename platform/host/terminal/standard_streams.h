// The standard descriptors made safe before anything else runs: none of 0, 1 and 2 is left for a
// file or a connection to take, and a write to a reader that has gone or past the file-size limit
// does not kill.
#pragma once

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null (0 for reading, 1 and 2 for
// writing), so that no file or display connection opened later is given its number and taken
// for key input or written into by a report; and ignores SIGPIPE and SIGXFSZ, so that a write to
// a closed pipe, or one past the file-size limit (EFBIG), fails and is reported as any failed
// write is, with its partial file removed, instead of ending the process; and blocks SIGTTOU, so
// that under `stty tostop` a background job's lines reach the terminal instead of stopping it
// (the prompt, which only a foreground job shows, lets it through for its wait). Called first
// thing in main, before any thread starts.
void SecureStandardStreams();
