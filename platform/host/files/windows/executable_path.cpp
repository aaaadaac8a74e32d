// The running program's path from the module table, in UTF-8.
#include "platform/host/files/executable_path.h"

#include <windows.h>

#include <string>

#include "platform/host/files/windows/wide_text.h"

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      return Utf8Text(path);
    }
    path.resize(path.size() * 2);
  }
}
