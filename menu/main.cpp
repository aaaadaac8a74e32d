// fieldmenu: the field menu in a window, keys from the keyboard or from redirected input.
#include "menu/program.h"
#include "platform/display.h"
#include "platform/standard_streams.h"

int main() {
  SecureStandardStreams();
  RunSetup setup;
  setup.display = &kWindowBackend;
  return RunProgramInProcess(setup);
}
