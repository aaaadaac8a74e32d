// The user's own names for the special folders (pictures, documents, ...), as xdg-user-dirs keeps
// them in $XDG_CONFIG_HOME/user-dirs.dirs: a German desktop's pictures are in ~/Bilder.
#pragma once

#include <string>
#include <string_view>

// The folder `key` (say "XDG_PICTURES_DIR") names in the text of a user-dirs.dirs file, by the
// file's documented rules: lines KEY="$HOME/path" or KEY="/path", shell-quoted (a backslash keeps
// the next character as it is), '#' starting a comment, the last line for a key counting. Empty
// when the key is missing, its value is neither absolute nor under $HOME, holds a NUL, or it is
// $HOME itself, which the rules take for a folder switched off.
std::string UserDirFromText(std::string_view text, std::string_view key, const std::string& home);

// The same from the file at `path`; empty when it cannot be read or is not a regular file (a FIFO,
// a device), which is never waited for.
std::string UserDirFromFile(const std::string& path, std::string_view key, const std::string& home);
