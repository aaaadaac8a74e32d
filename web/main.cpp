// fieldmenu in a web page: the same program, shown on the page's canvas.
#include "menu/program.h"
#include "platform/display.h"

int main() {
  UseDisplayBackend(&kWebBackend);
  RunProgram();
}
