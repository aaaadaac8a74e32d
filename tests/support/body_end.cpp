// The capture ends only after the end is caught, so a report printed on the way out is in it.
#include "tests/support/body_end.h"

#include "platform/host/lifetime/ending.h"
#include "tests/support/output_capture.h"

BodyEnd EndOf(const std::function<void()>& body) {
  SetExitMode(ExitMode::kThrowProgramExit);
  BodyEnd end;
  CapturedStdout captured;
  try {
    body();
  } catch (const ProgramExit& exit) {
    end.status = exit.status;
  }
  end.output = captured.Text();
  return end;
}
