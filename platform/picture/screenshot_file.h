// The window's screenshots: the surface as an indexed PNG in the player's pictures folder, under
// a name made from the date and time.
#pragma once

#include <ctime>
#include <string>

#include "platform/picture/surface_png.h"

// `chosen` when it is not empty, else $XDG_PICTURES_DIR/fieldmenu, else $HOME/Pictures/fieldmenu;
// empty when there is no home to put it in.
std::string ScreenshotFolder(const std::string& chosen);

// fieldmenu-YYYY-MM-DD-HHMMSS.png for the local time, with -2, -3, ... before the extension for
// a second, third, ... screenshot in the same second.
std::string ScreenshotName(const std::tm& local_time, int repeat);

// Writes the surface, each pixel `scale` pixels of the file, into the folder (ScreenshotFolder of
// `chosen`), creating it when missing, under a name no file has yet. The path written, or false
// with a one-line reason in `error`.
bool WriteScreenshot(const std::string& chosen, PictureScale scale, std::time_t now,
                     std::string* written, std::string* error);
