// The command lines of fieldmenu and fieldmenu-replay, parsed by getopt_long for both programs from
// the one option table. Options choose only how the host shows the menu and where the font is
// found, never what the menus do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/options/option_table.h"

// What one program takes: its name, a subset of the table, and its operands.
struct ProgramSyntax {
  const char* program;
  const char* summary;  // one line for --help
  std::vector<OptionName> options;
  const char* operand = nullptr;  // the one operand's name in the usage; null when none is taken
  const char* usage_tail = "";    // shown after the operands, such as "< KEYS"
  const char* epilogue = "";      // shown after the options and the keys: files
  bool tells_keys = false;        // the keys in effect, each key set's, before the epilogue
};

struct CommandLine {
  struct Given {
    OptionName name;
    std::string value;  // empty for an option without a value
  };
  std::vector<Given> options;  // in the order given
  std::optional<std::string> operand;

  bool Has(OptionName name) const;
  // The value of an option given once; empty when it was not given or has none.
  std::string Value(OptionName name) const;
  // The value of a whole-number option, which the parser has checked; 0 when it was not given.
  int WholeNumber(OptionName name) const;
  // Whichever of the two was given last, or `neither` when none was.
  OptionName LastOf(OptionName first, OptionName second, OptionName neither) const;
};

// The two programs' command lines.
const ProgramSyntax& WindowProgramSyntax();  // fieldmenu
const ProgramSyntax& ReplaySyntax();         // fieldmenu-replay

// The outcome of parsing: run the program with `line`, or end at once with `exit_status` (0
// after --help or --version on standard output, 1 when that output could not be written, 2 after
// a one-line complaint naming the fault and a line pointing to --help on standard error). An option
// with a value may be given once; a flag given again changes nothing, and of --fullscreen and
// --window the last one given counts.
struct ParseResult {
  std::optional<int> exit_status;
  CommandLine line;
};

inline constexpr int kUsageErrorStatus = 2;
inline constexpr int kWriteErrorStatus = 1;

ParseResult ParseCommandLine(const ProgramSyntax& syntax, int argc, char** argv);

// The --help text of a program, no line wider than kUsageWidth.
inline constexpr std::size_t kUsageWidth = 80;
std::string UsageText(const ProgramSyntax& syntax);

// "fieldmenu 1.0.0": the project's version, as --version prints it.
std::string VersionLine(const ProgramSyntax& syntax);
