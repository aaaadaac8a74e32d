// The data folder search: the installation's own share folder, then the XDG base directories.
#include "platform/host/data_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

#ifndef FIELDMENU_DATA_FROM_BIN
#define FIELDMENU_DATA_FROM_BIN "../share"
#endif

// The installation's data root relative to its programs' folder, from the install layout.
constexpr const char* kDataFromBin = FIELDMENU_DATA_FROM_BIN;
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

std::string AsFolder(fs::path path, std::string_view app) {
  std::string folder = (path / app).lexically_normal().string();
  if (folder.back() != '/') folder += '/';
  return folder;
}

// A relative entry is to be ignored, as the XDG base directory rules say.
void AddFolder(std::vector<std::string>& folders, const fs::path& root, std::string_view app) {
  if (root.empty() || root.is_relative()) return;
  const std::string folder = AsFolder(root, app);
  for (const std::string& known : folders)
    if (known == folder) return;
  folders.push_back(folder);
}

bool IsBuildTree(const fs::path& executable_dir) {
  std::error_code ignored;
  return fs::exists(executable_dir / "CMakeCache.txt", ignored);
}

std::string ExecutablePath() {
  std::error_code failure;
  const fs::path path = fs::read_symlink("/proc/self/exe", failure);
  return failure ? std::string() : path.string();
}

}  // namespace

std::vector<std::string> DataFoldersFor(std::string_view app, const std::string& executable,
                                        const char* xdg_data_home, const char* xdg_data_dirs,
                                        const char* home) {
  std::vector<std::string> folders;
  const fs::path executable_dir = fs::path(executable).parent_path();
  if (!executable.empty() && IsBuildTree(executable_dir)) return folders;
  if (!executable.empty()) AddFolder(folders, executable_dir / kDataFromBin, app);
  // An empty or relative value is invalid and counts as unset, as the XDG rules say.
  if (xdg_data_home != nullptr && *xdg_data_home == '/') {
    AddFolder(folders, xdg_data_home, app);
  } else if (home != nullptr && *home != '\0') {
    AddFolder(folders, fs::path(home) / ".local/share", app);
  }
  const std::string dirs =
      xdg_data_dirs != nullptr && *xdg_data_dirs != '\0' ? xdg_data_dirs : kDefaultDataDirs;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    AddFolder(folders, dirs.substr(start, end - start), app);
    start = end + 1;
  }
  return folders;
}

std::vector<std::string> InstalledDataFolders(std::string_view app) {
  return DataFoldersFor(app, ExecutablePath(), std::getenv("XDG_DATA_HOME"),
                        std::getenv("XDG_DATA_DIRS"), std::getenv("HOME"));
}

bool PathIsThere(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

std::string CurrentFolderName() {
  std::error_code failure;
  const fs::path current = fs::current_path(failure);
  if (failure) return "./";
  return AsFolder(current, "");
}
