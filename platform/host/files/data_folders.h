// Where an installed program finds its data files: beside its own installation first, then in
// the user's and the system's XDG data folders. A program run from its build tree has none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/files/xdg_folders.h"

// The folders to look in after the current directory, each ending in "/", for the program
// `app` (its data folder's name): <prefix>/share/<app>/ found from the executable's own location
// (so a relocated or staged install finds its own files), $XDG_DATA_HOME/<app>/ (default
// ~/.local/share), then each $XDG_DATA_DIRS entry + /<app>/ (default /usr/local/share and
// /usr/share). Empty when the executable sits in a CMake build tree (its folder holds
// CMakeCache.txt), so that a build tree sees only the files in the current directory.
std::vector<std::string> InstalledDataFolders(std::string_view app);

// The folders to look in before the current directory: on Windows the program's own folder (an
// unpacked zip keeps its data beside the program, and a shortcut may start it anywhere), none on
// Linux. Empty in a build tree, as above.
std::vector<std::string> DataFoldersBeforeCurrent(std::string_view app);

// The same, from explicit inputs (tests): the executable's path and the XDG folders.
std::vector<std::string> DataFoldersFor(std::string_view app, const std::string& executable,
                                        const XdgFolders& xdg);

// Whether something is at `path`: anything that is not plainly missing counts, so that a file
// there that cannot be read is reported as such rather than passed over.
bool PathIsThere(const std::string& path);

// The current directory as a folder name ending in "/", for messages; "./" when it is unknown.
std::string CurrentFolderName();
