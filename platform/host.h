// Host services besides the screen: key polls, random numbers, the one fatal path and the end.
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

// Removes one key from the queue, oldest first, without waiting: one character, or code 0 and the
// PC scan code, or empty text for a discarded key or when nothing is pending. With redirected
// input it reads one byte instead; its end ends the program as EndProgram does.
std::string PollKey();

// Polls until a key arrives and returns its text; every wait for a key in the menus is this loop.
std::string WaitForKey();

// Puts one key's text on the queue (backends; tests). Empty text is a key that will be discarded.
void QueueKey(std::string_view text);

// Where redirected key bytes come from. At start-up, standard input counts as redirected when it
// is a regular file, a pipe or a socket; tools and tests may name another source.
void UseRedirectedInputFd(int fd);
void UseRedirectedInputBytes(std::string bytes);
void UseKeyboardInput();  // keys from the backend's queue only
bool InputIsRedirected();

// Called with each non-empty key just before PollKey hands it to the program (the replay tool's
// frames). Null to stop.
using KeyHandoffObserver = void (*)(std::string_view key);
void SetKeyHandoffObserver(KeyHandoffObserver observer);

// The next pseudo-random number in [0, 1); the state starts at 327680 on every run.
float NextRandom();
// The raw 24-bit state after the last NextRandom, for exact integer use.
std::uint32_t RandomState();

// Ends the program after a failure: the report line on standard output, open files closed, the
// "Hit any key to return to system" prompt when standard input and output are both a terminal,
// the display restored, exit status 1.
[[noreturn]] void FatalReport(std::string_view message, FailurePlace place);

// The normal end: open files closed, the display restored, exit status 0. Prints nothing.
[[noreturn]] void EndProgram();

// The report line exactly as FatalReport prints it.
std::string FatalReportLine(std::string_view message, FailurePlace place);

// How the program's end leaves: by exiting the process, or by throwing ProgramExit so that tools,
// tests and fuzzers can run the program in-process and look at what it left.
struct ProgramExit {
  int status = 0;
};
enum class ExitMode { kExitProcess, kThrowProgramExit };
void SetExitMode(ExitMode mode);

// Back to the start-of-run state: the random seed, an empty key queue, keyboard input, no
// observer, no open file, exiting by process exit.
void ResetHost();
