// console-events: starts a program on this console and sends it a console event, as a player's
// Ctrl+C or Ctrl+Break would, then says how it ended and which output code page the console has
// before and after it (a program that changes the page must put it back).
//
//   console-events EVENT WHEN PROGRAM [ARGUMENT]...
//
// WHEN is a number of milliseconds after the start, or the name of a file: the event is sent once
// that file is there (a test makes it when the program has got where the event should find it).
// EVENT is ctrl-c (sent to every program on the console; this one ignores it), ctrl-break (sent
// to the program's own process group) or none. Prints "page before N", "status S" (in hex),
// "page after N", each a line on standard output; exits 0, or 2 when the program cannot start.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// The command line from this program's own, from the program's name on: each argument as given.
std::wstring ProgramCommandLine() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring line;
  for (int i = 3; i < count; ++i) {
    if (!line.empty()) line += L' ';
    line += L'"';
    line += arguments[i];
    line += L'"';
  }
  LocalFree(arguments);
  return line;
}

// Waits for WHEN; false when the program ended first.
bool WaitUntil(const std::string& when, HANDLE process) {
  char* end = nullptr;
  const unsigned long delay_ms = std::strtoul(when.c_str(), &end, 10);
  if (!when.empty() && *end == '\0')
    return WaitForSingleObject(process, static_cast<DWORD>(delay_ms)) == WAIT_TIMEOUT;
  constexpr DWORD kPoll_ms = 50;
  while (GetFileAttributesA(when.c_str()) == INVALID_FILE_ATTRIBUTES)
    if (WaitForSingleObject(process, kPoll_ms) != WAIT_TIMEOUT) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: console-events ctrl-c|ctrl-break|none MS|FILE PROGRAM [ARGUMENT]...\n",
               stderr);
    return 2;
  }
  const std::string event = argv[1];
  const std::string when = argv[2];
  std::printf("page before %u\n", GetConsoleOutputCP());
  std::fflush(stdout);
  std::wstring line = ProgramCommandLine();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const DWORD flags = event == "ctrl-break" ? CREATE_NEW_PROCESS_GROUP : 0;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                     &startup, &process) == 0) {
    std::fprintf(stderr, "console-events: cannot start the program (error %lu)\n", GetLastError());
    return 2;
  }
  // This program stays to report: a Ctrl+C sent to the whole console passes it by. Set only now,
  // as a program started after it would inherit it and ignore Ctrl+C too.
  SetConsoleCtrlHandler(nullptr, TRUE);
  if (WaitUntil(when, process.hProcess) && event != "none") {
    const DWORD group = event == "ctrl-break" ? process.dwProcessId : 0;
    if (GenerateConsoleCtrlEvent(event == "ctrl-break" ? CTRL_BREAK_EVENT : CTRL_C_EVENT, group) ==
        0)
      std::fprintf(stderr, "console-events: the event was not sent (error %lu)\n", GetLastError());
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  std::printf("status %lX\npage after %u\n", status, GetConsoleOutputCP());
  return 0;
}
