// The XDG base directories and the home folder, with the one rule for values that cannot be used.
#include "platform/host/files/xdg_folders.h"

#include <string_view>
#include <unordered_set>

#include "platform/host/files/user_dirs.h"

namespace {

constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

// An absolute value as it is; anything else counts as unset.
std::string Absolute(const char* value) {
  if (value == nullptr || value[0] != '/') return "";
  return value;
}

std::string UnderHome(const std::string& home, std::string_view below) {
  if (home.empty()) return "";
  return home + "/" + std::string(below);
}

std::string FolderOr(const EnvironmentLookup& lookup, const char* name, const std::string& home,
                     std::string_view default_below_home) {
  std::string value = Absolute(lookup(name));
  return value.empty() ? UnderHome(home, default_below_home) : value;
}

// Tens of thousands of entries must not cost a comparison with every earlier one.
std::vector<std::string> DataDirs(const char* value) {
  const std::string_view list =
      value != nullptr && value[0] != '\0' ? std::string_view(value) : kDefaultDataDirs;
  std::vector<std::string> folders;
  std::unordered_set<std::string_view> seen;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t colon = list.find(':', start);
    const std::size_t end = colon == std::string_view::npos ? list.size() : colon;
    const std::string_view entry = list.substr(start, end - start);
    if (entry.starts_with('/') && seen.insert(entry).second) folders.emplace_back(entry);
    start = end + 1;
  }
  return folders;
}

}  // namespace

XdgFolders XdgFoldersFrom(const EnvironmentLookup& lookup) {
  XdgFolders folders;
  folders.home = Absolute(lookup("HOME"));
  folders.config_home = FolderOr(lookup, "XDG_CONFIG_HOME", folders.home, ".config");
  folders.data_home = FolderOr(lookup, "XDG_DATA_HOME", folders.home, ".local/share");
  folders.state_home = FolderOr(lookup, "XDG_STATE_HOME", folders.home, ".local/state");
  // The environment first, then the user's own folder names (user-dirs.dirs), then the default.
  folders.pictures = Absolute(lookup("XDG_PICTURES_DIR"));
  if (folders.pictures.empty() && !folders.config_home.empty())
    folders.pictures =
        UserDirFromFile(folders.config_home + "/user-dirs.dirs", "XDG_PICTURES_DIR", folders.home);
  if (folders.pictures.empty()) folders.pictures = UnderHome(folders.home, "Pictures");
  folders.data_dirs = DataDirs(lookup("XDG_DATA_DIRS"));
  return folders;
}
