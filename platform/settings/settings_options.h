// The settings file as the window program's options: each setting is named after a long option,
// so the file and the command line fill one CommandLine, the command line winning; keys bound in
// the file's [bindings] section join the chosen key scheme.
#pragma once

#include <optional>
#include <string>

#include "platform/input/key_bindings.h"
#include "platform/options/command_line.h"
#include "platform/settings/settings_file.h"

struct FileSettings {
  CommandLine line;      // the options the file gives, in the file's order
  KeyBindings bindings;  // [bindings]: a key name = the text it gives
};

// Reads the settings at `path` into `settings`, each named in the option table: fullscreen takes
// yes or no (no is --window), integer-scale yes, no or its option's choices, animation paced or
// instant (instant is --instant), scale, aspect, keys, speech, font and screenshot-dir the values
// of their options; "~/" at the start of a path is the home folder. A key bound twice, under any
// spelling of its name, is refused with the line of the first binding. Returns the first fault; a
// missing file is none.
std::optional<SettingsFault> ReadFileSettings(const std::string& path, FileSettings& settings);

// The file's options that the command line does not give, then the command line's. Full-screen
// or window counts as one option, which --scale on the command line also gives.
CommandLine CommandLineOverFile(const CommandLine& file, const CommandLine& command);

// The window program's options as it starts: the settings file at `path` under `command`, its
// bindings in `bindings`. Nullopt after the file's fault has been printed on standard error as
// "fieldmenu: PATH:LINE: WHAT"; the program then ends with kUsageErrorStatus, opening nothing.
std::optional<CommandLine> OptionsWithSettingsFile(const CommandLine& command,
                                                   const std::string& path, KeyBindings& bindings);

// The bindings a start-up asks for: the --keys scheme (pc unless given), then the player's.
KeyBindings KeyBindingsFrom(const CommandLine& line, const KeyBindings& player);
