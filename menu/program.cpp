// Start-up and the run of menu passes. The tables are filled only after the font has loaded, so
// a font failure ends the program with them still empty.
#include "menu/program.h"

#include "menu/game_state.h"
#include "menu/main_menu.h"
#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/host/host_reset.h"
#include "platform/host/keys/keys.h"
#include "platform/host/lifetime/ending.h"
#include "widgets/font.h"

namespace {

// The run's hooks. The observers the key poll and the display take are plain functions, so what
// they call is kept here.
struct {
  std::function<void(std::string_view)> on_key_handoff;
  std::function<void()> after_each_drawing;
  std::function<void(Animation, int, int)> on_animation_step;
} run_hooks = {};

void HandOffKey(std::string_view key) {
  run_hooks.on_key_handoff(key);
}

void ObserveAnimationStep(Animation animation, int step, int steps) {
  run_hooks.on_animation_step(animation, step, steps);
}

void ObserveDrawing() {
  run_hooks.after_each_drawing();
}

void ClearRunHooks() {
  SetKeyHandoffObserver(nullptr);
  run_hooks = {};
}

void ChooseInput(const RunSetup& setup) {
  switch (setup.input) {
    case RunInput::kStandardInput:
      break;  // detected at the first poll, as in a fresh process
    case RunInput::kKeyboard:
      UseKeyboardInput();
      for (const std::string& key : setup.queued_keys) QueueKey(key);
      break;
    case RunInput::kBytes:
      UseRedirectedInputBytes(setup.input_bytes);
      break;
    case RunInput::kFd:
      UseRedirectedInputFd(setup.input_fd);
      break;
  }
}

// Removes the hooks however the run is left.
struct RemoveHooksOnExit {
  ~RemoveHooksOnExit() {
    SetKeyHandoffObserver(nullptr);
    SetDrawingObserver(nullptr);
    SetAnimationStepObserver(nullptr);
    SetEndHook(nullptr);
    run_hooks.on_key_handoff = nullptr;
    run_hooks.after_each_drawing = nullptr;
    run_hooks.on_animation_step = nullptr;
  }
};

}  // namespace

void RunProgram() {
  ModeSet();
  LoadFont();
  FillStartingData();
  do {
    RunMenuPass();
  } while (Game.quit_requested == 0);
  EndProgram();
}

void ResetProgramState() {
  ResetDisplay();  // first: an open display is closed through its backend
  ClearRunHooks();
  ResetSurface();
  ResetHost();
  ResetFont();
  ResetGameState();
  ResetNarration();
}

void PrepareInProcessRun(const RunSetup& setup) {
  ResetProgramState();
  UseDisplayBackend(setup.display);  // null: the headless backend
  run_hooks.on_key_handoff = setup.on_key_handoff;
  run_hooks.after_each_drawing = setup.after_each_drawing;
  if (run_hooks.after_each_drawing) SetDrawingObserver(ObserveDrawing);
  SetExitMode(setup.exit_mode);
  ChooseInput(setup);
  if (run_hooks.on_key_handoff) SetKeyHandoffObserver(HandOffKey);
  run_hooks.on_animation_step = setup.on_animation_step;
  if (run_hooks.on_animation_step) SetAnimationStepObserver(ObserveAnimationStep);
  SetNarrationListener(setup.narration_listener);
  SetNarrationLevel(setup.narration_level);
  SetShownTextListener(setup.shown_text_listener);
  SetCueListener(setup.cue_listener);
  SetEndHook(setup.at_end);
}

int RunProgramInProcess(const RunSetup& setup) {
  PrepareInProcessRun(setup);
  RemoveHooksOnExit remove_hooks;
  if (setup.before_start) setup.before_start();
#if __cpp_exceptions
  try {
    RunProgram();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
#else
  RunProgram();  // a build without exceptions (the page) can only end by leaving the process
#endif
}
