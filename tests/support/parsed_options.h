// The window program's command line as the real parser reads it, for tests of what options ask.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/options/command_line.h"

// The parsed line for `args` after the program's name; the arguments must be accepted.
inline CommandLine ParsedWindowOptions(std::vector<std::string> args) {
  args.insert(args.begin(), "fieldmenu");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const ParseResult parsed =
      ParseCommandLine(WindowProgramSyntax(), static_cast<int>(args.size()), argv.data());
  EXPECT_FALSE(parsed.exit_status.has_value());
  return parsed.line;
}
