// A setting is checked with the same value rules as its option, so the file and the command line
// refuse the same values; only the yes/no settings, which stand for flags, have rules of their own.
#include "platform/options/settings_options.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace {

constexpr std::string_view kBindingsSection = "bindings";

// How a setting's value becomes options.
enum class SettingForm {
  kValue,  // the option's own value
  kYesNo,  // yes: the `yes` flag, no: the `no` flag, or nothing when there is none
  kPacedInstant,
};

struct SettingEntry {
  std::string_view name;
  SettingForm form;
  OptionName option;
  std::optional<OptionName> no_option;  // kYesNo
};

const SettingEntry kSettings[] = {
    {"fullscreen", SettingForm::kYesNo, OptionName::kFullscreen, OptionName::kWindow},
    {"scale", SettingForm::kValue, OptionName::kScale, std::nullopt},
    {"integer-scale", SettingForm::kYesNo, OptionName::kIntegerScale, std::nullopt},
    {"aspect", SettingForm::kValue, OptionName::kAspect, std::nullopt},
    {"keys", SettingForm::kValue, OptionName::kKeys, std::nullopt},
    {"animation", SettingForm::kPacedInstant, OptionName::kInstant, std::nullopt},
    {"font", SettingForm::kValue, OptionName::kFont, std::nullopt},
    {"screenshot-dir", SettingForm::kValue, OptionName::kScreenshotDir, std::nullopt},
    {"speech", SettingForm::kValue, OptionName::kSpeech, std::nullopt},
};

const SettingEntry* FindSetting(std::string_view name) {
  for (const SettingEntry& setting : kSettings)
    if (setting.name == name) return &setting;
  return nullptr;
}

std::optional<bool> YesOrNo(std::string_view value) {
  for (std::string_view yes : {"yes", "true", "on", "1"})
    if (value == yes) return true;
  for (std::string_view no : {"no", "false", "off", "0"})
    if (value == no) return false;
  return std::nullopt;
}

std::string WithHomeFolder(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (!path.starts_with("~/") || home == nullptr || home[0] == '\0') return path;
  return std::string(home) + path.substr(1);
}

// Takes one line of the file into `settings`, or says what is wrong with it.
struct SettingsReader {
  FileSettings& settings;
  std::map<std::string, int> first_line;  // of each name, to refuse a second one

  std::string Take(const SettingLine& line) {
    const std::string key = line.section + "\n" + line.name;
    const auto [earlier, fresh] = first_line.emplace(key, line.line);
    if (!fresh)
      return line.name + " is set twice (first on line " + std::to_string(earlier->second) + ")";
    if (line.section == kBindingsSection) return BindKey(settings.bindings, line.name, line.value);
    if (!line.section.empty()) return "unknown section [" + line.section + "]";
    const SettingEntry* setting = FindSetting(line.name);
    if (setting == nullptr) return "unknown setting '" + line.name + "'";
    return TakeSetting(*setting, line.value);
  }

  std::string TakeSetting(const SettingEntry& setting, const std::string& value) {
    switch (setting.form) {
      case SettingForm::kYesNo: {
        const std::optional<bool> yes = YesOrNo(value);
        if (!yes) return std::string(setting.name) + " is yes or no, not '" + value + "'";
        if (*yes) Give(setting.option, "");
        if (!*yes && setting.no_option) Give(*setting.no_option, "");
        return {};
      }
      case SettingForm::kPacedInstant:
        if (value != "paced" && value != "instant")
          return std::string(setting.name) + " is paced or instant, not '" + value + "'";
        if (value == "instant") Give(setting.option, "");
        return {};
      default: {
        const OptionEntry& option = EntryOf(setting.option);
        const std::string taken =
            option.value == OptionValue::kPath ? WithHomeFolder(value) : value;
        // The file has no "option alone": a setting names its value.
        if (option.value == OptionValue::kOptionalChoice && taken.empty())
          return std::string(setting.name) + " is " + option.choices + ", not ''";
        std::string fault = OptionValueFault(option, taken);
        if (fault.empty()) Give(setting.option, taken);
        return fault;
      }
    }
  }

  void Give(OptionName name, const std::string& value) {
    settings.line.options.push_back({name, value});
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
  SettingsReader reader{settings, {}};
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
      std::fprintf(stderr, "fieldmenu: %s\n", SettingsFaultMessage(path, *fault).c_str());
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
