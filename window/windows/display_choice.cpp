// Windows has one display, its desktop, and SDL's one driver for it.
#include "window/display_choice.h"

bool NoDisplayNamed() {
  return false;
}

void ChooseVideoDriver() {}

std::string DisplayNotAnswering() {
  return "";
}
