// The data folder search: the installation's own share folder, then the XDG base directories.
#include "platform/host/files/data_folders.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "platform/host/files/path_text.h"
#include "platform/host/files/xdg_folders.h"

namespace fs = std::filesystem;

namespace {

#ifndef FIELDMENU_DATA_FROM_BIN
#define FIELDMENU_DATA_FROM_BIN "../share"
#endif

// The installation's data root relative to its programs' folder, from the install layout.
constexpr const char* kDataFromBin = FIELDMENU_DATA_FROM_BIN;

std::string AsFolder(fs::path path, std::string_view app) {
  std::string folder = TextOfPath((path / PathOfText(app)).lexically_normal());
  if (folder.back() != '/') folder += '/';
  return folder;
}

// Each folder once, looked up in a set so that a long XDG_DATA_DIRS costs no more than its length.
struct FolderList {
  std::vector<std::string> folders;
  std::unordered_set<std::string> known;

  void Add(const fs::path& root, std::string_view app) {
    if (root.empty() || root.is_relative()) return;
    std::string folder = AsFolder(root, app);
    if (known.insert(folder).second) folders.push_back(std::move(folder));
  }
};

bool IsBuildTree(const fs::path& executable_dir) {
  std::error_code ignored;
  return fs::exists(executable_dir / "CMakeCache.txt", ignored);
}

}  // namespace

std::vector<std::string> DataFoldersFor(std::string_view app, const std::string& executable,
                                        const XdgFolders& xdg) {
  FolderList list;
  const fs::path executable_dir = PathOfText(executable).parent_path();
  if (!executable.empty() && IsBuildTree(executable_dir)) return {};
  if (!executable.empty()) list.Add(executable_dir / kDataFromBin, app);
  list.Add(PathOfText(xdg.data_home), app);
  for (const std::string& dir : xdg.data_dirs) list.Add(PathOfText(dir), app);
  return list.folders;
}
