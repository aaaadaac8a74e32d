// A whole process from exec to the first key taken: the replay's start (its libraries loaded, the
// font read and parsed from the current directory, the tables filled, the main menu drawn) on keys
// from standard input, ending the moment the program takes its first key. Beside it in
// scripts/run-bench stands empty-program, linked with the same libraries, which does nothing.
#include <cstdlib>
#include <string_view>

#include "menu/program.h"

int main() {
  RunSetup setup;
  setup.input = RunInput::kStandardInput;
  setup.on_key_handoff = [](std::string_view) { std::_Exit(0); };
  RunProgramInProcess(setup);
  return 3;  // the input ended before a key was taken
}
