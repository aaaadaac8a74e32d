// A Windows program is unpacked or installed as one folder: its data files sit beside it.
#include <windows.h>

#include <string>

#include "platform/host/files/data_folders.h"
#include "platform/host/files/executable_path.h"
#include "platform/host/files/windows/wide_text.h"

std::vector<std::string> DataFoldersBeforeCurrent(std::string_view) {
  const std::string executable = ExecutablePath();
  const std::size_t slash = executable.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  const std::string folder = executable.substr(0, slash + 1);
  if (PathIsThere(folder + "CMakeCache.txt")) return {};  // a build tree sees the current folder
  return {folder};
}

std::vector<std::string> InstalledDataFolders(std::string_view) {
  return {};  // the program's folder is looked in before the current one
}

bool PathIsThere(const std::string& path) {
  if (GetFileAttributesW(WideText(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND &&
         error != ERROR_INVALID_NAME;
}

std::string CurrentFolderName() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  std::wstring name(length, L'\0');
  if (length == 0 || GetCurrentDirectoryW(length, name.data()) + 1 != length) return ".\\";
  name.resize(length - 1);
  std::string folder = Utf8Text(name);
  if (!folder.ends_with('\\')) folder += '\\';
  return folder;
}
