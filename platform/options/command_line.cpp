// The option table and its parser. getopt_long does the scanning (clusters, "--name=value",
// "--", operands among the options); checking values and repeats is done here from the table,
// so every fault is reported the same way.
#include "platform/options/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/host/files/folder_places.h"
#include "platform/host/terminal/shown_text.h"
#include "platform/host/terminal/user_messages.h"
#include "platform/input/keys_in_effect.h"
#include "platform/options/option_help.h"

#ifndef FIELDMENU_VERSION
#define FIELDMENU_VERSION "unknown"
#endif

namespace {

// getopt_long hands back this plus the option's index for a long option without a short name.
constexpr int kLongOnlyBase = 256;

// Where --help starts each option's help.
constexpr std::size_t kHelpColumn = 28;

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
    const int has_arg = entry.value == OptionValue::kNone             ? no_argument
                        : entry.value == OptionValue::kOptionalChoice ? optional_argument
                                                                      : required_argument;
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

// The options of the program whose long name starts with `prefix`: the exact name alone when
// there is one, as getopt_long takes it.
std::vector<const OptionEntry*> OptionsStartingWith(const Scanner& scanner,
                                                    std::string_view prefix) {
  std::vector<const OptionEntry*> found;
  for (OptionName known : scanner.syntax.options) {
    const OptionEntry& entry = EntryOf(known);
    if (entry.long_name == prefix) return {&entry};
    if (std::string_view(entry.long_name).starts_with(prefix)) found.push_back(&entry);
  }
  return found;
}

// Why getopt_long refused a word: an abbreviation that fits several options, or a value given to
// an option that takes none, read better than "unknown option".
std::string RefusalReason(const Scanner& scanner, const std::string& word) {
  if (word.starts_with("--") && word.size() > 2) {
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(2, equals == std::string::npos ? equals : equals - 2);
    const std::vector<const OptionEntry*> found = OptionsStartingWith(scanner, name);
    if (found.size() > 1) {
      std::string reason = "option --" + ShownText(name) + " is ambiguous (could be";
      for (std::size_t i = 0; i < found.size(); ++i)
        reason += std::string(i == 0                  ? " "
                              : i + 1 == found.size() ? " or "
                                                      : ", ") +
                  OptionLabel(*found[i]);
      return reason + ")";
    }
    if (found.size() == 1 && equals != std::string::npos && found[0]->value == OptionValue::kNone)
      return OptionLabel(*found[0]) + " takes no value";
  }
  return "unknown option " + ShownText(word);
}

// The fault alone, and where to read more: the whole usage would bury the one line that matters.
// A launcher's box shows the fault only, since its user has no terminal to type --help into.
ParseResult Refuse(const ProgramSyntax& syntax, const std::string& reason) {
  TellUser(std::string(syntax.program) + ": " + reason);
  std::fprintf(stderr, "Try '%s --help' for more information.\n", syntax.program);
  std::fflush(stderr);
  return ParseResult{kUsageErrorStatus, {}};
}

// Help that went nowhere (a full disk, a closed pipe) is a failure like any other write's.
ParseResult Print(const ProgramSyntax& syntax, const std::string& text) {
  errno = 0;
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (written && !std::ferror(stdout)) return ParseResult{0, {}};
  const int error = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", syntax.program,
               std::strerror(error));
  std::fflush(stderr);
  return ParseResult{kWriteErrorStatus, {}};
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

// `words` broken at blanks into lines of at most `width`, each after the first `indent` blanks in.
std::string Wrapped(std::string_view words, std::size_t indent, std::size_t width) {
  std::string text;
  std::string line;
  std::size_t at = 0;
  while (at < words.size()) {
    const std::size_t end = std::min(words.find(' ', at), words.size());
    const std::string_view word = words.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      text += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    at = end + 1;
  }
  return text + line;
}

std::string KeyRowsText(const std::string& heading, const std::vector<HelpRow>& rows) {
  constexpr std::size_t kIndent = 2;
  constexpr std::size_t kKeysColumn = 21;
  std::string text = heading + "\n";
  for (const HelpRow& row : rows) {
    std::string line = std::string(kIndent, ' ') + row.keys;
    line.resize(std::max(kKeysColumn, line.size() + 2), ' ');
    text += line + row.meaning + "\n";
  }
  return text;
}

// Each key set's keys, the controller's and the window's, from the tables the help reads.
std::string KeysText() {
  const KeyBindings pc = KeyBindingsOf(KeyScheme::kPc);
  // Appended, not "\n" + ...: a literal joined to a temporary string makes GCC 12 at -O3 warn of
  // an overlap inside libstdc++ (GCC bug 105329).
  std::string text = "\n";
  text +=
      KeyRowsText("Keys (--keys pc; the keypad's digits too, with NumLock on):", MenuKeyRows(pc));
  text += KeyRowsText("With --keys modern:", MenuKeyRows(KeyBindingsOf(KeyScheme::kModern)));
  text += KeyRowsText("A game controller:", PadRows(pc));
  text += KeyRowsText("Window keys:", WindowKeyRows(KeyPlace::kWindow, pc));
  for (const WindowKey& key : WindowKeys())
    if (key.free_key != PcKey::kUnknown)
      text += "  " + std::string(key.name) + " is a window key only while no key set or binding" +
              " gives it a text.\n";
  return text;
}

// Where the window program keeps its files, in the names the user's system gives those places.
const std::string& WindowFilesText() {
  static const std::string text = [] {
    const FolderPlaces& places = HelpFolderPlaces();
    std::string files = "\nSettings file: ";
    files += places.settings_file;
    files +=
        ", one \"setting = value\" a line\n"
        "  and a [bindings] section; an option given here wins over it.\n"
        "The window's size, place and full-screen state are kept in\n  ";
    files += places.window_memory;
    files += ".\n";
    if (!places.screenshots.empty()) {
      files += "Screenshots (F12) go into ";
      files += places.screenshots;
      files += "\n  unless --screenshot-dir names another folder.\n";
    }
    return files;
  }();
  return text;
}

}  // namespace

const ProgramSyntax& WindowProgramSyntax() {
  static const ProgramSyntax syntax{
      "fieldmenu",
      "The field menu of a small role-playing game, in a window. F1 shows the keys.",
      {OptionName::kHelp, OptionName::kVersion, OptionName::kFullscreen, OptionName::kWindow,
       OptionName::kScale, OptionName::kIntegerScale, OptionName::kAspect, OptionName::kFont,
       OptionName::kInstant, OptionName::kScreenshotDir, OptionName::kScreenshotShape,
       OptionName::kKeys, OptionName::kSpeech, OptionName::kSpeechRate, OptionName::kSpeechVoice,
       OptionName::kBraille, OptionName::kAudioCues},
      nullptr,
      "",
      WindowFilesText().c_str(),
      true,
  };
  return syntax;
}

const ProgramSyntax& ReplaySyntax() {
  static const ProgramSyntax syntax{
      "fieldmenu-replay",
      "Runs the field menu without a window on the key bytes of standard input and\n"
      "writes the screen it left as OUT.png.",
      {OptionName::kHelp, OptionName::kVersion, OptionName::kState, OptionName::kFrames,
       OptionName::kGif, OptionName::kNarration, OptionName::kSpeech, OptionName::kWindowKeys,
       OptionName::kFont},
      "OUT.png",
      "< KEYS",
  };
  return syntax;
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

// std::from_chars rather than std::stoi: the value is known to be a number in range, and stoi's
// exceptions and locale-aware strtol would weigh on the page for nothing.
int CommandLine::WholeNumber(OptionName name) const {
  const std::string value = Value(name);
  int number = 0;
  std::from_chars(value.data(), value.data() + value.size(), number);
  return number;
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
    // A column too wide for the help beside it puts the help on a line of its own.
    std::string column = "  " + UsageOptionColumn(entry);
    column = column.size() + 2 > kHelpColumn
                 ? column + "\n" + std::string(kHelpColumn, ' ')
                 : column + std::string(kHelpColumn - column.size(), ' ');
    text += column + Wrapped(OptionHelp(name), kHelpColumn, kUsageWidth - kHelpColumn) + "\n";
  }
  if (syntax.tells_keys) text += KeysText();
  return text + syntax.epilogue;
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
    if (code == ':') {
      const OptionEntry* missing = EntryOfCode(scanner, optopt);
      return Refuse(syntax, (missing != nullptr ? OptionLabel(*missing)
                                                : ShownText(RefusedOption(argc, argv))) +
                                " needs a value");
    }
    const OptionEntry* entry = EntryOfCode(scanner, code);
    if (entry == nullptr)
      return Refuse(syntax, "unknown option " + ShownText(RefusedOption(argc, argv)));
    // A flag repeated asks for nothing new; two values for one option leave no way to tell which
    // was meant.
    if (entry->value != OptionValue::kNone && result.line.Has(entry->name))
      return Refuse(syntax, OptionLabel(*entry) + " given twice");
    const std::string value = optarg != nullptr ? optarg : "";
    std::string fault = OptionValueFault(*entry, value);
    if (optarg != nullptr && value.empty() && entry->value == OptionValue::kOptionalChoice)
      fault = "bad value '' for " + OptionLabel(*entry) + " (" + entry->choices + ")";
    if (!fault.empty()) return Refuse(syntax, fault);
    result.line.options.push_back({entry->name, value});
  }
  if (result.line.Has(OptionName::kHelp)) return Print(syntax, UsageText(syntax));
  if (result.line.Has(OptionName::kVersion)) return Print(syntax, VersionLine(syntax));
  for (int i = optind; i < argc; ++i) operands.emplace_back(argv[i]);  // those after "--"
  for (const std::string& operand : operands) {
    if (syntax.operand == nullptr)
      return Refuse(syntax, "unexpected argument " + ShownText(operand));
    if (result.line.operand)
      return Refuse(syntax, std::string("more than one ") + syntax.operand + ": " +
                                ShownText(*result.line.operand) + " and " + ShownText(operand));
    result.line.operand = operand;
  }
  if (syntax.operand != nullptr && !result.line.operand)
    return Refuse(syntax, std::string("no ") + syntax.operand + " named");
  return result;
}
