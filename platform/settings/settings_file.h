// The player's settings file: where it lives and reading its "name = value" lines in order. What
// the names mean is the caller's: it checks each line as it comes, so the first fault in the file
// is the one reported, with its line number.
#pragma once

#include <functional>
#include <optional>
#include <string>

// One "name = value" line, with the [section] it stands in ("" before any section heading).
// Blanks around the name and the value are dropped; a ';' after a blank starts a comment.
struct SettingLine {
  int line = 0;
  std::string section;
  std::string name;
  std::string value;
};

// What is wrong with a settings file, and on which line; line 0 when it is the file itself.
struct SettingsFault {
  int line = 0;
  std::string what;
};

// $XDG_CONFIG_HOME/fieldmenu/fieldmenu.conf, or ~/.config/fieldmenu/fieldmenu.conf when that
// variable is unset, empty or not an absolute path. Empty when $HOME is needed and unset.
std::string SettingsFilePath();

// Checks one line and takes its value; returns what is wrong with it, or empty text.
using SettingLineHandler = std::function<std::string(const SettingLine& line)>;

// Hands every setting line of the file to `handle`, in order, and stops at the first fault: a
// line the handler refuses, a line that is neither a setting, a [section], a comment nor blank, a
// line longer than kLongestSettingLine characters (its line break aside) or holding a NUL byte,
// something at `path` that is not a regular file (a folder, a FIFO, a device), or a file that
// cannot be read. A file that does not exist, or a path too long to name one, has no lines and no
// fault. Nothing here waits: a FIFO is refused without being read.
std::optional<SettingsFault> ReadSettingsFile(const std::string& path,
                                              const SettingLineHandler& handle);

// The longest line taken, in bytes, without its line break: what inih's line buffer holds.
inline constexpr int kLongestSettingLine = 198;

// "PATH:LINE: WHAT", or "PATH: WHAT" for a fault of the file itself: the one line a bad settings
// file is reported with, the path escaped as a message shows what a user gave.
std::string SettingsFaultMessage(const std::string& path, const SettingsFault& fault);
