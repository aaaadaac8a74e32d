// A setting's value by the settings file's rules: each setting is named after a long option and
// gives that option, checked with the same value rules, so the file, the page's address and the
// command line refuse the same values. Only the yes/no and two-word settings, which stand for
// flags, have rules of their own.
#pragma once

#include <string>

#include "platform/options/command_line.h"
#include "platform/options/option_table.h"

// Adds to `line` the options that `value` of the setting `option` gives (fullscreen yes or no, no
// being --window; integer-scale yes, no or its option's choices; animation paced or instant,
// instant being --instant; the others their options' own values, with the options' own checks),
// or returns why the value does not suit; empty text when it suits.
std::string TakeSettingValue(const OptionEntry& option, const std::string& value,
                             CommandLine& line);
