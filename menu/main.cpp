// fieldmenu: the field menu in a window, keys from the keyboard or from redirected input.
#include "menu/program.h"
#include "platform/display.h"

int main() {
  RunSetup setup;
  setup.display = &kWindowBackend;
  return RunProgramInProcess(setup);
}
