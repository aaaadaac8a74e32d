// The option table and its parser. getopt_long does the scanning (clusters, "--name=value",
// "--", operands among the options); checking values and repeats is done here from the table,
// so every fault is reported the same way.
#include "platform/options/command_line.h"

#include <getopt.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

#ifndef FIELDMENU_VERSION
#define FIELDMENU_VERSION "unknown"
#endif

namespace {

constexpr std::array kOptions = {
    OptionEntry{OptionName::kHelp, "help", 'h', OptionValue::kNone, nullptr, 0, 0, nullptr,
                "print this help and exit"},
    OptionEntry{OptionName::kVersion, "version", 'V', OptionValue::kNone, nullptr, 0, 0, nullptr,
                "print the version and exit"},
    OptionEntry{OptionName::kFullscreen, "fullscreen", 0, OptionValue::kNone, nullptr, 0, 0,
                nullptr, "start full-screen (the default)"},
    OptionEntry{OptionName::kWindow, "window", 0, OptionValue::kNone, nullptr, 0, 0, nullptr,
                "start in a window"},
    OptionEntry{OptionName::kScale, "scale", 0, OptionValue::kWholeNumber, "N", 1, 16, nullptr,
                "a window of N x 320 by N x 240 pixels (N x 200 with square pixels)"},
    OptionEntry{OptionName::kIntegerScale, "integer-scale", 0, OptionValue::kNone, nullptr, 0, 0,
                nullptr, "whole multiples only: the largest whole factor per axis that fits"},
    OptionEntry{OptionName::kAspect, "aspect", 0, OptionValue::kChoice, "4:3|square", 0, 0,
                "4:3|square", "the picture's shape: 4:3 as a 320 x 200 display had, or 16:10"},
    OptionEntry{OptionName::kFont, "font", 0, OptionValue::kPath, "FILE", 0, 0, nullptr,
                "read the font from FILE instead of looking for scr13.fnt"},
    OptionEntry{OptionName::kState, "state", 0, OptionValue::kPath, "STATE.json", 0, 0, nullptr,
                "also write the game state as JSON"},
    OptionEntry{OptionName::kFrames, "frames", 0, OptionValue::kPath, "DIR", 0, 0, nullptr,
                "write DIR/00001.png, ...: the screen before each key"},
    OptionEntry{OptionName::kInstant, "instant", 0, OptionValue::kNone, nullptr, 0, 0, nullptr,
                "draw the slide-open and the burst at drawing speed, unpaced"},
    OptionEntry{OptionName::kScreenshotDir, "screenshot-dir", 0, OptionValue::kPath, "DIR", 0, 0,
                nullptr, "where F12 writes its pictures"},
    OptionEntry{OptionName::kKeys, "keys", 0, OptionValue::kChoice, "pc|modern", 0, 0, "pc|modern",
                "pc: digits and + only; modern: also arrows, Enter/Space, Escape/Backspace"},
    OptionEntry{OptionName::kGif, "gif", 0, OptionValue::kPath, "FILE", 0, 0, nullptr,
                "also write the session as an animated GIF, paced like the window"},
    OptionEntry{OptionName::kSpeech, "speech", 0, OptionValue::kOptionalChoice, "off|brief|full", 0,
                0, "off|brief|full",
                "what the menu says: brief (the option alone), or full with descriptions and MP"},
    OptionEntry{OptionName::kNarration, "narration", 0, OptionValue::kPath, "FILE", 0, 0, nullptr,
                "also write what the menu says, a line each: the key, a tab, the words"},
};

// getopt_long hands back this plus the option's index for a long option without a short name.
constexpr int kLongOnlyBase = 256;

std::string OptionLabel(const OptionEntry& entry) {
  return std::string("--") + entry.long_name;
}

bool IsAllowedChoice(const char* choices, std::string_view value) {
  std::string_view rest = choices;
  while (true) {
    const std::size_t bar = rest.find('|');
    if (rest.substr(0, bar) == value) return true;
    if (bar == std::string_view::npos) return false;
    rest.remove_prefix(bar + 1);
  }
}

// Why `value` does not suit `entry`, or empty text when it does.
std::string ValueFault(const OptionEntry& entry, const std::string& value) {
  switch (entry.value) {
    case OptionValue::kWholeNumber: {
      int number = 0;
      const char* end = value.data() + value.size();
      const auto [stop, status] = std::from_chars(value.data(), end, number);
      if (status == std::errc() && stop == end && number >= entry.min && number <= entry.max)
        return {};
      return "bad value '" + value + "' for " + OptionLabel(entry) + " (a whole number from " +
             std::to_string(entry.min) + " to " + std::to_string(entry.max) + ")";
    }
    case OptionValue::kOptionalChoice:
      if (value.empty()) return {};
      [[fallthrough]];
    case OptionValue::kChoice:
      if (IsAllowedChoice(entry.choices, value)) return {};
      return "bad value '" + value + "' for " + OptionLabel(entry) + " (" + entry.choices + ")";
    case OptionValue::kPath:
      if (!value.empty()) return {};
      return OptionLabel(entry) + " needs a " + entry.value_name;
    default:
      return {};
  }
}

struct Scanner {
  const ProgramSyntax& syntax;
  std::vector<option> long_options;
  // '-' hands operands back in place, among the options, whatever POSIXLY_CORRECT says; ':'
  // tells a missing value from an unknown option.
  std::string short_options = "-:";
  std::vector<const OptionEntry*> by_code;
};

Scanner MakeScanner(const ProgramSyntax& syntax) {
  Scanner scanner{syntax, {}, "-:", {}};
  for (OptionName name : syntax.options) {
    const OptionEntry& entry = EntryOf(name);
    int has_arg = entry.value == OptionValue::kNone ? no_argument : required_argument;
    if (entry.value == OptionValue::kOptionalChoice) has_arg = optional_argument;
    const int code =
        entry.short_name != 0 ? entry.short_name : kLongOnlyBase + static_cast<int>(name);
    scanner.long_options.push_back(option{entry.long_name, has_arg, nullptr, code});
    if (entry.short_name != 0) {
      scanner.short_options += entry.short_name;
      if (has_arg == required_argument) scanner.short_options += ':';
    }
  }
  scanner.long_options.push_back(option{nullptr, 0, nullptr, 0});
  return scanner;
}

const OptionEntry* EntryOfCode(const Scanner& scanner, int code) {
  for (OptionName name : scanner.syntax.options) {
    const OptionEntry& entry = EntryOf(name);
    if (code == entry.short_name || code == kLongOnlyBase + static_cast<int>(name)) return &entry;
  }
  return nullptr;
}

// The text of the option getopt_long just refused, as the user typed it: the whole word of a
// long option, the one letter of a short one.
std::string RefusedOption(int argc, char** argv) {
  const int index = optind - 1;
  if (index > 0 && index < argc && std::string_view(argv[index]).starts_with("--"))
    return argv[index];
  if (optopt > 0 && optopt < kLongOnlyBase) return std::string("-") + static_cast<char>(optopt);
  return index > 0 && index < argc ? std::string(argv[index]) : std::string("?");
}

// Why getopt_long refused a word: a value given to an option that takes none reads better than
// "unknown option".
std::string RefusalReason(const Scanner& scanner, const std::string& word) {
  const std::size_t equals = word.find('=');
  if (word.starts_with("--") && equals != std::string::npos) {
    const std::string name = word.substr(2, equals - 2);
    for (OptionName known : scanner.syntax.options)
      if (EntryOf(known).long_name == name && EntryOf(known).value == OptionValue::kNone)
        return "--" + name + " takes no value";
  }
  return "unknown option " + word;
}

ParseResult Refuse(const ProgramSyntax& syntax, const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n%s", syntax.program, reason.c_str(), UsageText(syntax).c_str());
  return ParseResult{kUsageErrorStatus, {}};
}

ParseResult Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  return ParseResult{0, {}};
}

std::string UsageOptionColumn(const OptionEntry& entry) {
  std::string column = entry.short_name != 0 ? std::string("-") + entry.short_name + ", " : "    ";
  column += OptionLabel(entry);
  if (entry.value == OptionValue::kOptionalChoice)
    column += std::string("[=") + entry.value_name + "]";
  else if (entry.value != OptionValue::kNone)
    column += std::string(" ") + entry.value_name;
  return column;
}

}  // namespace

const ProgramSyntax& WindowProgramSyntax() {
  static const ProgramSyntax syntax{
      "fieldmenu",
      "The field menu of a small role-playing game: 8 2 4 6 move, 5 chooses, + leaves;\n"
      "F1 shows the keys, F2 turns speech on or off, F3 says the last announcement again.",
      {OptionName::kHelp, OptionName::kVersion, OptionName::kFullscreen, OptionName::kWindow,
       OptionName::kScale, OptionName::kIntegerScale, OptionName::kAspect, OptionName::kFont,
       OptionName::kInstant, OptionName::kScreenshotDir, OptionName::kKeys, OptionName::kSpeech},
  };
  return syntax;
}

const ProgramSyntax& ReplaySyntax() {
  static const ProgramSyntax syntax{
      "fieldmenu-replay",
      "Runs the field menu without a window on the key bytes of standard input and writes the\n"
      "screen it left as OUT.png.",
      {OptionName::kHelp, OptionName::kVersion, OptionName::kState, OptionName::kFrames,
       OptionName::kGif, OptionName::kNarration, OptionName::kSpeech, OptionName::kFont},
      "OUT.png",
      "< KEYS",
  };
  return syntax;
}

std::span<const OptionEntry> OptionTable() {
  return kOptions;
}

const OptionEntry& EntryOf(OptionName name) {
  for (const OptionEntry& entry : kOptions)
    if (entry.name == name) return entry;
  return kOptions[0];
}

std::string OptionValueFault(const OptionEntry& entry, const std::string& value) {
  return ValueFault(entry, value);
}

bool CommandLine::Has(OptionName name) const {
  for (const Given& given : options)
    if (given.name == name) return true;
  return false;
}

std::string CommandLine::Value(OptionName name) const {
  for (const Given& given : options)
    if (given.name == name) return given.value;
  return {};
}

OptionName CommandLine::LastOf(OptionName first, OptionName second, OptionName neither) const {
  OptionName last = neither;
  for (const Given& given : options)
    if (given.name == first || given.name == second) last = given.name;
  return last;
}

std::string UsageText(const ProgramSyntax& syntax) {
  std::string text = std::string("usage: ") + syntax.program + " [OPTION]...";
  if (syntax.operand != nullptr) text += std::string(" ") + syntax.operand;
  if (*syntax.usage_tail != '\0') text += std::string(" ") + syntax.usage_tail;
  text += std::string("\n") + syntax.summary + "\n\n";
  for (OptionName name : syntax.options) {
    const OptionEntry& entry = EntryOf(name);
    std::string column = "  " + UsageOptionColumn(entry);
    column.resize(std::max<std::size_t>(column.size() + 2, 28), ' ');
    text += column + entry.help + "\n";
  }
  return text;
}

std::string VersionLine(const ProgramSyntax& syntax) {
  return std::string(syntax.program) + " " + FIELDMENU_VERSION + "\n";
}

ParseResult ParseCommandLine(const ProgramSyntax& syntax, int argc, char** argv) {
  Scanner scanner = MakeScanner(syntax);
  ParseResult result;
  std::vector<std::string> operands;
  optind = 0;  // glibc: start afresh, also when an earlier parse stopped halfway
  opterr = 0;
  for (;;) {
    optopt = 0;
    const int code = getopt_long(argc, argv, scanner.short_options.c_str(),
                                 scanner.long_options.data(), nullptr);
    if (code == -1) break;
    if (code == 1) {
      operands.emplace_back(optarg);
      continue;
    }
    if (code == '?') return Refuse(syntax, RefusalReason(scanner, RefusedOption(argc, argv)));
    if (code == ':') return Refuse(syntax, RefusedOption(argc, argv) + " needs a value");
    const OptionEntry* entry = EntryOfCode(scanner, code);
    if (entry == nullptr) return Refuse(syntax, "unknown option " + RefusedOption(argc, argv));
    if (result.line.Has(entry->name)) return Refuse(syntax, OptionLabel(*entry) + " given twice");
    const std::string value = optarg != nullptr ? optarg : "";
    const std::string fault = ValueFault(*entry, value);
    if (!fault.empty()) return Refuse(syntax, fault);
    result.line.options.push_back({entry->name, value});
  }
  if (result.line.Has(OptionName::kHelp)) return Print(UsageText(syntax));
  if (result.line.Has(OptionName::kVersion)) return Print(VersionLine(syntax));
  for (int i = optind; i < argc; ++i) operands.emplace_back(argv[i]);  // those after "--"
  for (const std::string& operand : operands) {
    if (syntax.operand == nullptr) return Refuse(syntax, "unexpected argument " + operand);
    if (result.line.operand)
      return Refuse(syntax, std::string("more than one ") + syntax.operand + ": " +
                                *result.line.operand + " and " + operand);
    result.line.operand = operand;
  }
  if (syntax.operand != nullptr && !result.line.operand)
    return Refuse(syntax, std::string("no ") + syntax.operand + " named");
  return result;
}
