// How the program ends: the one fatal path with its report and prompt, and the normal end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Identifies the failing operation in a fatal report, printed as two four-digit hexadecimal
// numbers, "SSSS:OOOO". Every call site of FatalReport has its own constant.
struct FailurePlace {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

// Ends the program after a failure: the report line on standard output, the "Hit any key to
// return to system" prompt when standard input and output are both a terminal, the display
// restored, exit status 1. A module that holds a file closes it before it reports.
[[noreturn]] void FatalReport(std::string_view message, FailurePlace place);

// The normal end: the display restored, exit status 0. Prints nothing.
[[noreturn]] void EndProgram();

// The display's connection lost under the program (its server gone): the report line "Device I/O
// error" at a place of its own, the terminal restored, exit status 1. There is no prompt and the
// display is not closed: nothing may talk to a server that is gone, and no picture is left to keep.
// During a report already under way only the terminal is restored and the prompt's line ended.
// Always exits the process: it runs inside the display library, which cannot be unwound.
[[noreturn]] void DisplayConnectionLost();
// The display refused a request (an X protocol error, such as a server out of memory): the same
// way out, with the report line "Illegal function call", the message of a display that cannot be
// had, at a place of its own.
[[noreturn]] void DisplayRequestRefused();
// DisplayRequestRefused's report line, made beforehand for a signal handler, which can only write
// it out.
std::string DisplayRequestRefusedLine();

// The report line exactly as FatalReport prints it.
std::string FatalReportLine(std::string_view message, FailurePlace place);

// How the program's end leaves: by exiting the process, or by throwing ProgramExit so that tools,
// tests and fuzzers can run the program in-process and look at what it left.
struct ProgramExit {
  int status = 0;
};
enum class ExitMode { kExitProcess, kThrowProgramExit };
void SetExitMode(ExitMode mode);

// Who is called once as the program leaves, normally or after a failure report, with the display
// already closed: a driver with something of its own to finish (the window's speech, which may
// still be saying the report). Null for nobody. Not called when the display's connection is lost,
// which leaves at once.
using EndHook = void (*)();
void SetEndHook(EndHook hook);

// For a watchdog that ends the process itself when an ending signal came and the program's own
// end has not begun in time (stuck in a display library's call to a server that does not answer).
// Whoever claims the end first owns it, so the two never both run: the program's own end claims it
// as it leaves, once done with the display (which is where it can be stuck), and one that finds the
// watchdog's claim waits for the watchdog's exit. True when the
// watchdog got it, with the status the program's end would have given (1 while a report is under
// way, else 0). Safe in a signal handler and on any thread.
bool ClaimEndForWatchdog(int& status);

// Exiting by process exit again, with no report under way and no end hook.
void ResetEnding();
