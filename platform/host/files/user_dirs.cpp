// user-dirs.dirs is written for a shell to source; only its one documented form is read, without
// running anything.
#include "platform/host/files/user_dirs.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/host/files/path_text.h"

namespace {

constexpr std::string_view kHomePrefix = "$HOME";
// Larger than any such file; a bigger one is not read.
constexpr std::streamsize kLargestFile = 64 * 1024;

// The text between double quotes, backslash escapes undone; nothing when the quoting is broken or
// anything but a comment follows.
std::optional<std::string> Unquoted(std::string_view value) {
  if (!value.starts_with('"')) return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      text += value[++i];
    } else if (c == '"') {
      const std::string_view rest = value.substr(i + 1);
      const std::size_t next = rest.find_first_not_of(" \t");
      if (next != std::string_view::npos && rest[next] != '#') return std::nullopt;
      return text;
    } else {
      text += c;
    }
  }
  return std::nullopt;
}

std::string Resolved(const std::string& value, const std::string& home) {
  if (value.starts_with('/')) return value;
  if (!value.starts_with(kHomePrefix) || home.empty()) return "";
  std::string below = value.substr(kHomePrefix.size());
  if (!below.empty() && below.front() != '/') return "";  // $HOMEWORK is no $HOME
  while (below.starts_with('/')) below.erase(0, 1);
  while (below.ends_with('/')) below.pop_back();
  if (below.empty()) return "";  // $HOME itself: the folder is switched off
  return home + "/" + below;
}

}  // namespace

std::string UserDirFromText(std::string_view text, std::string_view key, const std::string& home) {
  std::string found;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string_view entry = std::string_view(line).substr(start);
    if (!entry.starts_with(key) || entry.substr(key.size(), 1) != "=") continue;
    const std::optional<std::string> value = Unquoted(entry.substr(key.size() + 1));
    // A NUL would cut the folder's name short wherever the system is handed it.
    found = value && value->find('\0') == std::string::npos ? Resolved(*value, home) : "";
  }
  return found;
}

std::string UserDirFromFile(const std::string& path, std::string_view key,
                            const std::string& home) {
  // Only a regular file is read: a FIFO's open would wait for a writer, at the start or at a
  // screenshot, and a device may never end.
  const std::filesystem::path name = PathOfText(path);
  std::error_code failure;
  if (!std::filesystem::is_regular_file(name, failure)) return "";
  std::ifstream file(name, std::ios::binary);
  if (!file) return "";
  std::string text(kLargestFile + 1, '\0');
  file.read(text.data(), kLargestFile + 1);
  if (file.gcount() > kLargestFile) return "";
  text.resize(static_cast<std::size_t>(file.gcount()));
  return UserDirFromText(text, key, home);
}
