// How the program was started, and what the message box of a failure needs from the system.
#pragma once

// Started as a desktop launcher (or Explorer) starts a program: nobody reads its standard output,
// and no terminal or script gives it keys, so a report would otherwise be seen by no one.
bool StartedByLauncher();

// Before a message box waits: the requests to stop end the program at once, as the box's wait
// reads no quit event.
void LetSignalsEndTheProgram();
