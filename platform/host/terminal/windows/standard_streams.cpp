// Start-up care of the standard streams on Windows. The window program is a GUI program, so that
// Explorer opens no console for it; started from a console it attaches to that one, so that the
// report line and the prompt reach the person who started it. Streams that are redirected keep
// their files and pipes. All three are binary: a byte written is the byte that arrives, with no
// carriage return put before a line feed, and a key byte read is not changed either. A console
// shows the bytes written to it in its output code page, and the program's text is UTF-8: while
// the program writes to a console that page is UTF-8, and the console's own page is put back as
// the program ends, for the shell and the other programs that share the console.
#include "platform/host/terminal/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Larger than any one message, so that each reaches the console in one write.
constexpr std::size_t kConsoleBuffer = 16 * 1024;

struct {
  UINT console_page = 0;  // the console's output code page before ours, 0 when not changed
} streams = {};

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A stream with no handle of its own: the console's when there is one, else the null device.
void Reopen(std::FILE* stream, DWORD which, const char* console, const char* mode) {
  if (HasHandle(which) && _fileno(stream) >= 0 && _get_osfhandle(_fileno(stream)) >= 0) return;
  if (std::freopen(console, mode, stream) == nullptr) std::freopen("NUL", mode, stream);
}

// By the stream's own handle: one reopened on the console has no standard handle of its own.
bool IsConsole(std::FILE* stream) {
  const intptr_t handle = _get_osfhandle(_fileno(stream));
  DWORD mode = 0;
  return handle != -1 && GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

// What is still buffered is written first, while the page it was written for holds: the C
// runtime flushes its streams only after the exit handlers have run.
void RestoreConsolePage() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (streams.console_page != 0) SetConsoleOutputCP(streams.console_page);
  streams.console_page = 0;
}

// A console's ending event passes on to the next handler (the system's, in the end, which ends
// the process without the exit handlers) after the page is put back.
BOOL WINAPI RestoreConsolePageOnEnding(DWORD) {
  RestoreConsolePage();
  return FALSE;
}

// A stream on a console is buffered, so that a character's bytes reach the console in one write:
// unbuffered, the C runtime writes them one at a time, and a console that takes each write alone
// (Wine's) shows a replacement character for every byte of a character beyond ASCII. Whoever
// writes a message flushes it, as a line on Linux's unbuffered standard error is flushed.
void WriteUtf8ToConsole() {
  const bool out = IsConsole(stdout);
  const bool err = IsConsole(stderr);
  if (out) std::setvbuf(stdout, nullptr, _IOFBF, kConsoleBuffer);
  if (err) std::setvbuf(stderr, nullptr, _IOFBF, kConsoleBuffer);
  if (!out && !err) return;
  const UINT page = GetConsoleOutputCP();
  if (page == 0 || page == CP_UTF8 || SetConsoleOutputCP(CP_UTF8) == 0) return;
  streams.console_page = page;
  std::atexit(RestoreConsolePage);
  // Registered first, so called last: every handler the program adds later runs before it.
  SetConsoleCtrlHandler(RestoreConsolePageOnEnding, TRUE);
}

}  // namespace

void SecureStandardStreams() {
  const bool any_missing =
      !HasHandle(STD_INPUT_HANDLE) || !HasHandle(STD_OUTPUT_HANDLE) || !HasHandle(STD_ERROR_HANDLE);
  const bool console =
      GetConsoleWindow() != nullptr || (any_missing && AttachConsole(ATTACH_PARENT_PROCESS) != 0);
  Reopen(stdin, STD_INPUT_HANDLE, console ? "CONIN$" : "NUL", "r");
  Reopen(stdout, STD_OUTPUT_HANDLE, console ? "CONOUT$" : "NUL", "w");
  Reopen(stderr, STD_ERROR_HANDLE, console ? "CONOUT$" : "NUL", "w");
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  WriteUtf8ToConsole();
}
