// Runs the whole program in-process on arbitrary key bytes, as if they came from a redirected
// standard input. Every run must end normally (status 0) when the bytes run out, and the game
// state must stay within its bounds at every key the program takes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "menu/program.h"
#include "menu/state_bounds.h"

namespace {

// The state as it was at the run's first key, before any key was handled.
struct {
  bool captured = false;
  StateAtStart state;
} start_of_run;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "program_fuzz: %s\n", what.c_str());
  std::abort();
}

void CheckStateAtKey(std::string_view) {
  if (!start_of_run.captured) {
    start_of_run.state = TakeStateAtStart();
    start_of_run.captured = true;
  }
  const std::string broken = BrokenStateBound(start_of_run.state);
  if (!broken.empty()) Fail(broken);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // LoadFont reads scr13.fnt from the current directory: the repository's own font.
  if (chdir(FIELDMENU_SOURCE_DIR) != 0) Fail("cannot enter the source directory");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunSetup setup;
  setup.input = RunInput::kBytes;
  setup.input_bytes.assign(reinterpret_cast<const char*>(data), size);
  setup.on_key_handoff = CheckStateAtKey;
  start_of_run.captured = false;
  if (RunProgramInProcess(setup) != 0) Fail("the program ended with a status other than 0");
  return 0;
}
