// The user's folders as the XDG base directory rules name them (configuration, data, state,
// pictures) and the home folder they default to: the one place the program reads them.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Every value is an absolute folder name without a trailing "/" added, or empty when there is
// none. One rule for all of them: a value that is unset, empty or relative counts as unset (a
// relative folder would depend on where the program happens to be started), and the default
// under the home folder is taken instead.
struct XdgFolders {
  std::string home;         // $HOME
  std::string config_home;  // $XDG_CONFIG_HOME, else ~/.config
  std::string data_home;    // $XDG_DATA_HOME, else ~/.local/share
  std::string state_home;   // $XDG_STATE_HOME, else ~/.local/state
  std::string pictures;     // $XDG_PICTURES_DIR, else the user-dirs.dirs entry, else ~/Pictures
  // $XDG_DATA_DIRS in its order, each folder once, relative entries left out; when it is unset or
  // empty, /usr/local/share then /usr/share.
  std::vector<std::string> data_dirs;
};

// Gives an environment variable's value, or null when it is unset.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The folders from the given lookup (tests).
XdgFolders XdgFoldersFrom(const EnvironmentLookup& lookup);
// The folders of the user running the program: from its environment, or on Windows the known
// folders that play the same parts (AppData\Roaming for settings, AppData\Local for state, the
// Pictures folder, the profile as home; no data folders, as the data sits beside the program).
XdgFolders CurrentXdgFolders();
