// BrlAPI is brltty's, which has no Windows form; a player who asks for braille is told so once,
// and the menu goes on with its speech and picture.
#include <cstdio>

#include "window/braille.h"

void ShowOnBraille(std::string_view) {
  static bool told = false;
  if (told) return;
  told = true;
  std::fputs("fieldmenu: braille: not available on Windows (it needs brltty's BrlAPI)\n", stderr);
  std::fflush(stderr);
}
