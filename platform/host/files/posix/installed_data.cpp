// An installed program's data: its own share folder, then the XDG data folders.
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/host/files/data_folders.h"
#include "platform/host/files/executable_path.h"
#include "platform/host/files/xdg_folders.h"

std::vector<std::string> InstalledDataFolders(std::string_view app) {
  return DataFoldersFor(app, ExecutablePath(), CurrentXdgFolders());
}

bool PathIsThere(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}
