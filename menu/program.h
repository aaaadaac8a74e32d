// Start-up: the display, the font, the starting data, then menu passes until one asks to quit;
// and the one way to run all of that in-process, for the program itself, tools, tests and fuzzers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/lifetime/ending.h"
#include "platform/speech/narration.h"

struct DisplayBackend;
enum class Animation : unsigned char;

// Never returns: the program ends through EndProgram, or FatalReport on a failure.
[[noreturn]] void RunProgram();

// Every module back to its state before start-up, so a run in-process starts like a fresh one:
// the surface, the font, the game state, the host services, the narration silent, and the display
// closed with the headless backend chosen and available.
void ResetProgramState();

// Where a run's keys come from.
enum class RunInput {
  kStandardInput,  // as a fresh process: its bytes when standard input holds data, else keyboard
  kKeyboard,       // the backend's key queue only, primed with `queued_keys`
  kBytes,          // `input_bytes`, one per poll; their end ends the run normally
  kFd,             // `input_fd`, one byte per poll; its end ends the run normally
};

struct RunSetup {
  const DisplayBackend* display = nullptr;  // null: the headless backend
  RunInput input = RunInput::kStandardInput;
  std::string input_bytes;
  int input_fd = -1;
  std::vector<std::string> queued_keys;  // a key may be two characters, as the keyboard gives
  // Each non-empty key just before the program takes it (frames, checks at every key).
  std::function<void(std::string_view key)> on_key_handoff;
  // After every drawing operation, to see states the next operation hides.
  std::function<void()> after_each_drawing;
  // After each step of an animation: which one, the step from 1, and how many it has.
  std::function<void(Animation animation, int step, int steps)> on_animation_step;
  // Who hears the narration stream, and how much of it.
  NarrationListener narration_listener = nullptr;
  NarrationLevel narration_level = NarrationLevel::kOff;
  // Who shows every announcement whatever the level (braille), and who plays the cues; null for
  // nobody.
  NarrationListener shown_text_listener = nullptr;
  CueListener cue_listener = nullptr;
  // Called once as the run ends, normally or after a failure (SetEndHook): what the driver has to
  // finish, such as the speech it hands the narration to.
  EndHook at_end = nullptr;
  // How the run's end leaves: thrown as ProgramExit, so that the caller gets the status back; or
  // the process's own exit, for a program that cannot catch it (the page, whose waits unwind the
  // stack into the browser and back, is built without exception catching).
  ExitMode exit_mode = ExitMode::kThrowProgramExit;
  // After the setup above, just before start-up: a test's last changes to the starting state.
  std::function<void()> before_start;
};

// Resets every module, then sets up a run as `setup` says, with the program's end thrown as
// ProgramExit unless `exit_mode` says otherwise; before_start is not called. For fixtures and
// benchmarks that drive parts of the program themselves; RunProgramInProcess does this and then
// runs it.
void PrepareInProcessRun(const RunSetup& setup);

// Runs the whole program in this process as `setup` says and returns its exit status (0 after a
// normal end, 1 after a failure report), or with ExitMode::kExitProcess never returns. What the run
// leaves stays for the caller to look at until the next reset: the surface, the game state, the
// font, and the end still thrown as ProgramExit. The hooks are removed, also when one of them
// throws.
int RunProgramInProcess(const RunSetup& setup);
