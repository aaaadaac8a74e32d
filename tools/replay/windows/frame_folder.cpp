// The frames folder's file operations on Windows: moves that replace, a hidden staging folder, the
// system's own messages as reasons. A console's ending event abandons the staging from its own
// thread under the ending lock (replay_outputs.cpp), so no signal-safe form is needed.
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "platform/host/files/windows/system_error_text.h"
#include "tools/replay/frame_folder.h"
#include "tools/replay/output_system.h"

namespace fs = std::filesystem;

bool CanReplaceEarlierFrame(const fs::file_status& status) {
  return fs::is_regular_file(status);
}

std::string ShownFrameName(const std::string& folder, const std::string& file_name) {
  return folder + "\\" + file_name;
}

bool MoveFrame(const fs::path& from, const fs::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

std::string LastFailure() {
  return SystemErrorText(GetLastError());
}

// A hidden folder of a name not taken yet.
std::string MakeStagingFolder(const fs::path& dir, fs::path& staging) {
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    wchar_t name[32];
    std::swprintf(name, 32, L".replay-%08lx", GetTickCount() + attempt * 7919UL);
    const fs::path candidate = dir / name;
    if (CreateDirectoryW(candidate.c_str(), nullptr) != 0) {
      SetFileAttributesW(candidate.c_str(), FILE_ATTRIBUTE_HIDDEN);
      staging = candidate;
      return "";
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return "cannot make a staging folder: " + LastFailure();
}

bool MakeAsideFolder(const fs::path& aside) {
  return CreateDirectoryW(aside.c_str(), nullptr) != 0;
}

void RemoveEmptyFolder(const fs::path& folder) {
  RemoveDirectoryW(folder.c_str());
}

void ReleaseStagingFolder() {}

void AbandonFrameFolderInSignal() {
  AbandonFrameFolder();
}
