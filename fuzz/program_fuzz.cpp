// Runs the whole program in-process on arbitrary key bytes, as if they came from a redirected
// standard input. Every run must end normally (status 0) when the bytes run out, and the game
// state must stay within its bounds at every key the program takes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "menu/game_state.h"
#include "menu/program.h"
#include "platform/display.h"
#include "platform/host.h"

namespace {

// The tables as they were at the run's first key, before any key was handled.
struct {
  bool captured = false;
  EntryTable items{};
  EntryTable spells{};
} start_of_run;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "program_fuzz: %s\n", what);
  std::abort();
}

void CheckStateAtKey(std::string_view) {
  if (!start_of_run.captured) {
    start_of_run.items = ItemTable;
    start_of_run.spells = SpellTable;
    start_of_run.captured = true;
  }
  if (CurrentMp < 0 || CurrentMp > MaxMp) Fail("MP left 0..MaxMp");
  for (int row = 0; row < kTableRows; ++row) {
    const int amount = ItemTable[row].amount;
    if (amount < 0 || amount > start_of_run.items[row].amount) Fail("item count out of bounds");
    if (SpellTable[row].amount != start_of_run.spells[row].amount) Fail("a spell cost changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // LoadFont reads scr13.fnt from the current directory: the repository's own font.
  if (chdir(FIELDMENU_SOURCE_DIR) != 0) Fail("cannot enter the source directory");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetProgramState();
  UseDisplayBackend(&kHeadlessBackend);
  SetExitMode(ExitMode::kThrowProgramExit);
  UseRedirectedInputBytes(std::string(reinterpret_cast<const char*>(data), size));
  start_of_run.captured = false;
  SetKeyHandoffObserver(CheckStateAtKey);
  try {
    RunProgram();
  } catch (const ProgramExit& exit) {
    if (exit.status != 0) Fail("the program ended with a status other than 0");
    SetKeyHandoffObserver(nullptr);
    return 0;
  }
}
