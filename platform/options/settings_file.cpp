// libinih does the INI syntax; this file feeds it one line at a time, so that every fault, the
// handler's or the syntax's, is reported with the line it is on, and stops the reading there.
#include "platform/options/settings_file.h"

#include <ini.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/host/xdg_folders.h"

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

char* ReadOneLine(char* buffer, int size, void* user) {
  Reading& reading = *static_cast<Reading*>(user);
  if (reading.fault) return nullptr;
  if (std::fgets(buffer, size, reading.file) == nullptr) {
    if (std::ferror(reading.file))
      reading.fault = SettingsFault{0, std::string("cannot be read: ") + std::strerror(errno)};
    return nullptr;
  }
  ++reading.line;
  reading.text = buffer;
  const bool ends_line = !reading.text.empty() && reading.text.back() == '\n';
  if (!ends_line && !std::feof(reading.file)) {
    reading.fault = SettingsFault{
        reading.line, "longer than " + std::to_string(kLongestSettingLine) + " characters"};
    return nullptr;
  }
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
  return folder + "/" + std::string(kSettingsFolder) + "/" + std::string(kSettingsName);
}

std::optional<SettingsFault> ReadSettingsFile(const std::string& path,
                                              const SettingLineHandler& handle) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return SettingsFault{0, std::string("cannot be opened: ") + std::strerror(errno)};
  }
  std::optional<SettingsFault> fault = ParseOpenFile(file, handle);
  std::fclose(file);
  return fault;
}

std::string SettingsFaultMessage(const std::string& path, const SettingsFault& fault) {
  if (fault.line == 0) return path + ": " + fault.what;
  return path + ":" + std::to_string(fault.line) + ": " + fault.what;
}
