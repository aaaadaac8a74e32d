/*
 * Carries out a window key's action: repeat and whole screen go straight to the narration, the
 * other four through the caller's handlers. The result tells whether there was anything to run.
 */
#include "platform/input/window_actions.h"

#include "platform/speech/narration.h"

namespace {

bool RunActionHandler(void (*handler)()) {
  // A null handler means the program lacks this action, so RunWindowAction returns false.
  if (handler == nullptr) return false;
  handler();
  return true;
}

}  // namespace

bool RunWindowAction(WindowAction action, const WindowActionHandlers& handlers) {
  switch (action) {
    case WindowAction::kHelp:
      return RunActionHandler(handlers.help);
    case WindowAction::kSpeech:
      return RunActionHandler(handlers.speech);
    case WindowAction::kRepeat:
      RepeatLastInFull();
      return true;
    case WindowAction::kWholeScreen:
      AnnounceWholeScreen();
      return true;
    case WindowAction::kFullscreen:
      return RunActionHandler(handlers.fullscreen);
    case WindowAction::kScreenshot:
      return RunActionHandler(handlers.screenshot);
  }
  return false;
}
