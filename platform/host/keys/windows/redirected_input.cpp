// Redirected key bytes through the handle behind the descriptor: a pipe is looked into before it
// is read, so that a poll with nothing there returns instead of waiting for the writer.
#include "platform/host/keys/redirected_input.h"

#include <io.h>
#include <windows.h>

namespace {

// As on Linux: a poll with no byte waits this long, so an idle PollKey loop does not spin.
constexpr DWORD kIdlePipeWait_ms = 1;

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

bool StandardInputHoldsData() {
  const DWORD type = GetFileType(GetStdHandle(STD_INPUT_HANDLE));
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

RedirectedRead ReadRedirectedByte(int fd, char& byte) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return RedirectedRead::kEnd;
  if (GetFileType(handle) == FILE_TYPE_PIPE) {
    DWORD available = 0;
    if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) {
      // The writer has gone and everything is read; a pipe that cannot be looked into (Wine's
      // for a Unix pipe) is read as it is, waiting for its byte.
      if (GetLastError() == ERROR_BROKEN_PIPE) return RedirectedRead::kEnd;
      available = 1;
    }
    if (available == 0) {
      Sleep(kIdlePipeWait_ms);
      return RedirectedRead::kNothing;
    }
  }
  DWORD got = 0;
  if (!ReadFile(handle, &byte, 1, &got, nullptr) || got == 0) return RedirectedRead::kEnd;
  return RedirectedRead::kByte;
}
