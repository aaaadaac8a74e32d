// How a piece of the program ends when it runs in this process: the status its end was thrown
// with and what it printed on the way. The one way the tests catch an end and read its output.
#pragma once

#include <functional>
#include <string>

struct BodyEnd {
  int status = -1;     // the ProgramExit's status; -1 when the body returned
  std::string output;  // everything printed on standard output while it ran
};

// Runs `body` with the program's end thrown as ProgramExit (the exit mode stays so after) and its
// standard output captured; no other capture may be running.
BodyEnd EndOf(const std::function<void()>& body);

// The output up to the failure's place (" in module ..."), for tests of the message alone.
inline std::string ReportBeforePlace(const BodyEnd& end) {
  return end.output.substr(0, end.output.find(" in module "));
}
