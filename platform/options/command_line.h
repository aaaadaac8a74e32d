// The command lines of fieldmenu and fieldmenu-replay: one table of options, kept as data so a
// settings file can take the same long names, parsed by getopt_long for both programs. Options
// choose only how the host shows the menu and where the font is found, never what the menus do.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

enum class OptionName {
  kHelp,
  kVersion,
  kFullscreen,
  kWindow,
  kScale,
  kIntegerScale,
  kAspect,
  kFont,
  kState,
  kFrames,
  kInstant,
  kScreenshotDir,
  kKeys,
  kGif,
  kSpeech,
  kNarration,
};

// kOptionalChoice: a choice given as --name=VALUE, or the option alone for its first choice but
// "off".
enum class OptionValue { kNone, kWholeNumber, kChoice, kPath, kOptionalChoice };

struct OptionEntry {
  OptionName name;
  const char* long_name;
  char short_name;  // 0 when there is none
  OptionValue value;
  const char* value_name;  // as the usage shows it: "N", "FILE"
  int min = 0;             // kWholeNumber: the range allowed
  int max = 0;
  const char* choices = nullptr;  // kChoice: the values allowed, separated by '|'
  const char* help = "";
};

// Every option either program knows.
std::span<const OptionEntry> OptionTable();
const OptionEntry& EntryOf(OptionName name);
// Why `value` does not suit the option (a number out of range, a choice not offered, an empty
// path), or empty text when it does: the same check for the command line and the settings file.
std::string OptionValueFault(const OptionEntry& entry, const std::string& value);

// What one program takes: its name, a subset of the table, and its operands.
struct ProgramSyntax {
  const char* program;
  const char* summary;  // one line for --help
  std::vector<OptionName> options;
  const char* operand = nullptr;  // the one operand's name in the usage; null when none is taken
  const char* usage_tail = "";    // shown after the operands, such as "< KEYS"
};

struct CommandLine {
  struct Given {
    OptionName name;
    std::string value;  // empty for an option without a value
  };
  std::vector<Given> options;  // in the order given
  std::optional<std::string> operand;

  bool Has(OptionName name) const;
  // The value of an option given once; empty when it was not given.
  std::string Value(OptionName name) const;
  // Whichever of the two was given last, or `neither` when none was.
  OptionName LastOf(OptionName first, OptionName second, OptionName neither) const;
};

// The two programs' command lines.
const ProgramSyntax& WindowProgramSyntax();  // fieldmenu
const ProgramSyntax& ReplaySyntax();         // fieldmenu-replay

// The outcome of parsing: run the program with `line`, or end at once with `exit_status` (0
// after --help or --version on standard output, 2 after a one-line complaint naming the fault
// and the usage on standard error).
struct ParseResult {
  std::optional<int> exit_status;
  CommandLine line;
};

inline constexpr int kUsageErrorStatus = 2;

ParseResult ParseCommandLine(const ProgramSyntax& syntax, int argc, char** argv);

// The --help text of a program.
std::string UsageText(const ProgramSyntax& syntax);

// "fieldmenu 1.0.0": the project's version, as --version prints it.
std::string VersionLine(const ProgramSyntax& syntax);
