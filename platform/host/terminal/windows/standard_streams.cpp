// Start-up care of the standard streams on Windows. The window program is a GUI program, so that
// Explorer opens no console for it; started from a console it attaches to that one, so that the
// report line and the prompt reach the person who started it. Streams that are redirected keep
// their files and pipes. All three are binary: a byte written is the byte that arrives, with no
// carriage return put before a line feed, and a key byte read is not changed either.
#include "platform/host/terminal/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace {

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A stream with no handle of its own: the console's when there is one, else the null device.
void Reopen(std::FILE* stream, DWORD which, const char* console, const char* mode) {
  if (HasHandle(which) && _fileno(stream) >= 0 && _get_osfhandle(_fileno(stream)) >= 0) return;
  if (std::freopen(console, mode, stream) == nullptr) std::freopen("NUL", mode, stream);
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
}
