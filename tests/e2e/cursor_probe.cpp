// cursor-probe: prints "hidden" when the mouse cursor the X server shows now has no visible
// pixel, else "shown".
//
//   cursor-probe
//
// Exits 0 after printing, 2 when the display or its XFIXES extension cannot be reached.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  int event_base = 0;
  int error_base = 0;
  if (display == nullptr || !XFixesQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "cursor-probe: no X display with XFIXES\n");
    return 2;
  }
  XFixesCursorImage* cursor = XFixesGetCursorImage(display);
  if (cursor == nullptr) {
    std::fprintf(stderr, "cursor-probe: no cursor image\n");
    return 2;
  }
  bool visible = false;
  for (int i = 0; i < cursor->width * cursor->height; ++i)
    visible = visible || (cursor->pixels[i] >> 24) != 0;  // the alpha of each ARGB pixel
  std::printf("%s\n", visible ? "shown" : "hidden");
  XFree(cursor);
  XCloseDisplay(display);
  return 0;
}
