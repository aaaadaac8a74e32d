// The replay's output files on Windows: a temporary file made by GetTempFileNameW beside the
// output, moved over it by MoveFileExW with replace; names go to the system as wide text. The
// console's Ctrl+C or close removes what was staged.
#include <windows.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/host/files/windows/system_error_text.h"
#include "platform/host/files/windows/wide_text.h"
#include "platform/host/lifetime/windows/ending_events.h"
#include "tools/replay/output_system.h"
#include "tools/replay/replay_outputs.h"

namespace fs = std::filesystem;

namespace {

// The console's ending events come on a thread of their own: what was staged is removed under
// the ending lock, then the system's own handling ends the process.
BOOL WINAPI RemoveStagedOnEnding(DWORD) {
  const std::lock_guard<std::recursive_mutex> held(EndingEventsLock());
  AbandonOutputs();
  return FALSE;
}

}  // namespace

fs::path OutputTarget(const std::string& name) {
  std::error_code failure;
  const fs::path wide = WideText(name);
  const fs::path target = fs::weakly_canonical(fs::absolute(wide, failure), failure);
  return failure ? fs::absolute(wide, failure).lexically_normal() : target;
}

std::string MakeTempFile(const std::string& name, StagedFile& file) {
  file.name = name;
  file.path = OutputTarget(name);
  const DWORD attributes = GetFileAttributesW(file.path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return CannotWrite(name, "it is a folder");
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return CannotWrite(name, "it is read-only");
  std::error_code failure;
  if (!exists && fs::exists(file.path, failure)) {  // a device such as NUL
    file.direct = true;
    return "";
  }
  wchar_t temp[MAX_PATH + 1];
  if (GetTempFileNameW(file.path.parent_path().c_str(), L"frp", 0, temp) == 0)
    return CannotWrite(name, SystemErrorText(GetLastError()));
  file.temp_path = temp;
  return "";
}

// Windows has no FIFOs in the file system; a named pipe is opened like a file.
std::string WaitForReader(StagedFile&) {
  return "";
}

std::string CommitFile(const StagedFile& file) {
  if (file.direct) return "";
  if (MoveFileExW(file.temp_path.c_str(), file.path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
    return "";
  return CannotWrite(file.name, SystemErrorText(GetLastError()));
}

void CloseFifo(StagedFile&) {}

void RemoveTempFile(const StagedFile& file) {
  if (!file.temp_path.empty()) DeleteFileW(file.temp_path.c_str());
}

void RemoveStagedOutputsOnSignals() {
  SetConsoleCtrlHandler(RemoveStagedOnEnding, TRUE);
}
