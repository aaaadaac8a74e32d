// The settings file's lines as the window program's options: a setting is the option-table entry
// of the same name, its value read by the rules every setting follows
// (platform/options/setting_rules.h); a line's own faults (a setting twice, an unknown section or
// setting, a key bound twice) are found here.
#include "platform/settings/settings_options.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/terminal/shown_text.h"
#include "platform/options/setting_rules.h"

#include "platform/host/files/xdg_folders.h"

#include "platform/host/terminal/user_messages.h"

namespace {

constexpr std::string_view kBindingsSection = "bindings";

std::string WithHomeFolder(const std::string& path) {
  if (!path.starts_with("~/")) return path;
  const std::string home = CurrentXdgFolders().home;
  return home.empty() ? path : home + path.substr(1);
}

// Takes one line of the file into `settings`, or says what is wrong with it.
struct SettingsReader {
  FileSettings& settings;
  std::map<std::string, int> first_line;  // of each setting, to refuse a second one
  // Of each key bound, however its name was written ("w" and "W", "Space" and "SPACE").
  std::vector<std::pair<BoundKey, int>> bound_lines;

  std::string Take(const SettingLine& line) {
    if (line.section == kBindingsSection) return Bind(line);
    const auto [earlier, fresh] = first_line.emplace(line.section + "\n" + line.name, line.line);
    if (!fresh)
      return ShownText(line.name) + " is set twice (first on line " +
             std::to_string(earlier->second) + ")";
    if (!line.section.empty()) return "unknown section [" + ShownText(line.section) + "]";
    const OptionEntry* option = EntryOfSetting(line.name);
    if (option == nullptr) return "unknown setting '" + ShownText(line.name) + "'";
    return TakeSetting(*option, line.value);
  }

  std::string Bind(const SettingLine& line) {
    if (const std::optional<BoundKey> key = BoundKeyNamed(line.name)) {
      for (const auto& [bound, bound_line] : bound_lines)
        if (bound == *key)
          return ShownText(line.name) + " is bound twice (first on line " +
                 std::to_string(bound_line) + ")";
      bound_lines.emplace_back(*key, line.line);
    }
    return BindKey(settings.bindings, line.name, line.value);
  }

  // A path's "~/" is the home folder; the rest is the rules every setting follows.
  std::string TakeSetting(const OptionEntry& option, const std::string& value) {
    const std::string taken = option.value == OptionValue::kPath ? WithHomeFolder(value) : value;
    return TakeSettingValue(option, taken, settings.line);
  }
};

// Full-screen or window is one choice, which --fullscreen, --window and also --scale make on the
// command line (--scale alone asks for a window of that size): any of them overrides the file's.
bool CommandLineDecides(const CommandLine& command, OptionName name) {
  if (name == OptionName::kFullscreen || name == OptionName::kWindow)
    return command.Has(OptionName::kFullscreen) || command.Has(OptionName::kWindow) ||
           command.Has(OptionName::kScale);
  return command.Has(name);
}

}  // namespace

std::optional<SettingsFault> ReadFileSettings(const std::string& path, FileSettings& settings) {
  SettingsReader reader{settings, {}, {}};
  return ReadSettingsFile(path, [&reader](const SettingLine& line) { return reader.Take(line); });
}

CommandLine CommandLineOverFile(const CommandLine& file, const CommandLine& command) {
  CommandLine merged = command;
  merged.options.clear();
  for (const CommandLine::Given& given : file.options)
    if (!CommandLineDecides(command, given.name)) merged.options.push_back(given);
  merged.options.insert(merged.options.end(), command.options.begin(), command.options.end());
  return merged;
}

std::optional<CommandLine> OptionsWithSettingsFile(const CommandLine& command,
                                                   const std::string& path, KeyBindings& bindings) {
  FileSettings settings;
  if (!path.empty()) {
    if (const std::optional<SettingsFault> fault = ReadFileSettings(path, settings)) {
      TellUser("fieldmenu: " + SettingsFaultMessage(path, *fault));
      return std::nullopt;
    }
  }
  bindings = settings.bindings;
  return CommandLineOverFile(settings.line, command);
}

KeyBindings KeyBindingsFrom(const CommandLine& line, const KeyBindings& player) {
  const KeyScheme scheme = KeySchemeNamed(line.Value(OptionName::kKeys)).value_or(KeyScheme::kPc);
  KeyBindings bindings = KeyBindingsOf(scheme);
  bindings.bindings.insert(bindings.bindings.end(), player.bindings.begin(), player.bindings.end());
  return bindings;
}
