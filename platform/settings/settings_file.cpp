// libinih does the INI syntax; this file feeds it one line at a time, so that every fault, the
// handler's or the syntax's, is reported with the line it is on, and stops the reading there.
#include "platform/settings/settings_file.h"

#include <ini.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/host/files/path_text.h"
#include "platform/host/files/regular_file.h"
#include "platform/host/files/xdg_folders.h"
#include "platform/host/terminal/shown_text.h"

namespace {

constexpr std::string_view kSettingsFolder = "fieldmenu";
constexpr std::string_view kSettingsName = "fieldmenu.conf";

// What the reader and the handler share through inih's user pointer.
struct Reading {
  std::FILE* file = nullptr;
  int line = 0;
  std::string text;  // the line being parsed, to tell what a syntax fault is
  const SettingLineHandler* handle = nullptr;
  std::optional<SettingsFault> fault;
};

std::string_view TrimmedStart(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The line's bytes are checked here, before inih sees them: inih would take a NUL for the line's
// end and cut a long line into two.
char* ReadOneLine(char* buffer, int size, void* user) {
  Reading& reading = *static_cast<Reading*>(user);
  if (reading.fault) return nullptr;
  const std::size_t limit = std::min<std::size_t>(kLongestSettingLine, size - 1);
  std::string& line = reading.text;
  line.clear();
  int c = 0;
  while ((c = std::getc(reading.file)) != EOF && c != '\n' && line.size() <= limit + 1)
    line += static_cast<char>(c);
  if (c == EOF && std::ferror(reading.file)) {
    reading.fault = SettingsFault{0, std::string("cannot be read: ") + std::strerror(errno)};
    return nullptr;
  }
  if (c == EOF && line.empty()) return nullptr;
  ++reading.line;
  if (line.ends_with('\r')) line.pop_back();  // a line ended the DOS way
  const std::size_t nul = line.find('\0');
  if (nul != std::string::npos) {
    reading.fault =
        SettingsFault{reading.line, "holds a NUL byte (at column " + std::to_string(nul + 1) + ")"};
    return nullptr;
  }
  if (line.size() > limit) {
    reading.fault =
        SettingsFault{reading.line, "longer than " + std::to_string(limit) + " characters"};
    return nullptr;
  }
  std::memcpy(buffer, line.data(), line.size());
  buffer[line.size()] = '\0';
  return buffer;
}

int HandleLine(void* user, const char* section, const char* name, const char* value) {
  Reading& reading = *static_cast<Reading*>(user);
  std::string what = *name == '\0' ? "a setting needs a name before \"=\""
                                   : (*reading.handle)({reading.line, section, name, value});
  if (what.empty()) return 1;
  reading.fault = SettingsFault{reading.line, std::move(what)};
  return 0;
}

// A fault inih found by itself, without calling the handler.
std::string SyntaxFault(std::string_view text) {
  if (TrimmedStart(text).starts_with('[')) return "a section heading needs its closing \"]\"";
  return "expected \"name = value\", a [section] or a comment";
}

std::optional<SettingsFault> ParseOpenFile(std::FILE* file, const SettingLineHandler& handle) {
  Reading reading;
  reading.file = file;
  reading.handle = &handle;
  // A line indented under a setting would otherwise continue its value, which nobody expects of
  // a settings file; and the first fault is all that is reported.
  ini_allow_multiline = false;
  ini_stop_on_first_error = true;
  const int result = ini_parse_stream(ReadOneLine, &reading, HandleLine, &reading);
  if (reading.fault) return reading.fault;
  if (result > 0) return SettingsFault{result, SyntaxFault(reading.text)};
  if (result < 0) return SettingsFault{0, "cannot be read: out of memory"};
  return std::nullopt;
}

}  // namespace

std::string SettingsFilePath() {
  const std::string folder = CurrentXdgFolders().config_home;
  if (folder.empty()) return {};
  // Joined as the system joins names, so a message shows it as the system's own path would read.
  return TextOfPath(PathOfText(folder) / kSettingsFolder / kSettingsName);
}

std::optional<SettingsFault> ReadSettingsFile(const std::string& path,
                                              const SettingLineHandler& handle) {
  const RegularFile opened = OpenRegularFile(path);
  if (opened.missing) return std::nullopt;
  if (opened.file == nullptr) return SettingsFault{0, opened.fault};
  std::FILE* file = opened.file;
  std::optional<SettingsFault> fault = ParseOpenFile(file, handle);
  std::fclose(file);
  return fault;
}

std::string SettingsFaultMessage(const std::string& path, const SettingsFault& fault) {
  const std::string shown = ShownPath(path);
  if (fault.line == 0) return shown + ": " + fault.what;
  return shown + ":" + std::to_string(fault.line) + ": " + fault.what;
}
