// The one input file on Windows: opened by its wide name with read sharing only, so that a
// program writing it meanwhile is refused and one already writing it is reported, read a block
// at a time and closed, each system error turned into the message the program reports.
#include "platform/host/files/file_input.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/host/files/file_input_failures.h"
#include "platform/host/files/windows/wide_text.h"
#include "platform/host/lifetime/ending.h"

namespace {

// Each failing step of opening and reading, for the fatal report.
using file_input_failures::kIsDirectory;
using file_input_failures::kOpenFailed;
using file_input_failures::kReadFailed;
using file_input_failures::kWriteLockHeld;

struct {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string name;
} input_file = {};

std::string SystemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length > 0 ? Utf8Text(std::wstring_view(text, length)) : "error";
  LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason + " (" + std::to_string(error) + ")";
}

void TellReason(const std::string& what, DWORD error) {
  std::fprintf(stderr, "fieldmenu: %s: %s\n", what.c_str(), SystemReason(error).c_str());
  std::fflush(stderr);
}

[[noreturn]] void Fail(std::string_view message, FailurePlace place) {
  CloseInputFiles();
  FatalReport(message, place);
}

const char* OpenFailureMessage(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return "Path/File access error";
    case ERROR_DIRECTORY:
      return "Path not found";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "Permission denied";
    default:
      return "File not found";
  }
}

FailurePlace OpenFailurePlace(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? kWriteLockHeld
                                                                           : kOpenFailed;
}

}  // namespace

void OpenInputFile(const char* name) {
  CloseInputFiles();
  const std::wstring wide = WideText(name);
  // A folder cannot be opened as a file; it is told as the folder it is.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    Fail("Path/File access error", kIsDirectory);
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A folder missing on the way is the file not being there, as Linux tells it (ENOENT): no
    // reason told, and the report's own message.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) TellReason(name, error);
    Fail(OpenFailureMessage(error), OpenFailurePlace(error));
  }
  input_file.handle = handle;
  input_file.name = name;
}

std::size_t ReadInputBlock(char* buffer, std::size_t capacity) {
  DWORD got = 0;
  const DWORD wanted = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
  if (ReadFile(input_file.handle, buffer, wanted, &got, nullptr)) return got;
  const DWORD error = GetLastError();
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  TellReason(input_file.name, error);
  Fail("File not found", kReadFailed);
}

void CloseInputFiles() {
  if (input_file.handle == INVALID_HANDLE_VALUE) return;
  CloseHandle(input_file.handle);
  input_file = {};
}
