// The page's address parameters as the program's options: each is a setting of the settings file,
// by the same name and with the same values (?speech=full, ?keys=modern, ?animation=instant,
// ?aspect=square, ?integer-scale=both), read by the same rules.
#pragma once

#include <string>

#include "platform/options/command_line.h"

struct PageAddressOptions {
  CommandLine line;
  std::string fault;  // why the address was refused, naming the parameter; empty when it was not
};

// Reads the page's address. Its own parameters, which the page's script takes (font, the font's
// address; touch, the on-screen buttons), are left to it; a setting that means nothing on a page
// (fullscreen, scale, screenshot-dir), one given twice, or an unknown one is refused.
PageAddressOptions ReadPageAddress();
