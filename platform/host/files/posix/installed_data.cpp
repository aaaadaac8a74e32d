// An installed program's data: its own share folder, then the XDG data folders.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/host/files/data_folders.h"
#include "platform/host/files/executable_path.h"
#include "platform/host/files/xdg_folders.h"

std::vector<std::string> DataFoldersBeforeCurrent(std::string_view) {
  return {};
}

std::vector<std::string> InstalledDataFolders(std::string_view app) {
  return DataFoldersFor(app, ExecutablePath(), CurrentXdgFolders());
}

bool PathIsThere(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

// The system's name of the current folder is absolute and normal already. Asked of the system
// itself rather than of std::filesystem, so that a program needing only this (the page) links none
// of the library's path code.
std::string CurrentFolderName() {
  std::vector<char> name(256);
  while (getcwd(name.data(), name.size()) == nullptr) {
    if (errno != ERANGE) return "./";
    name.resize(name.size() * 2);
  }
  std::string folder = name.data();
  if (folder.back() != '/') folder += '/';
  return folder;
}
