// The magic list: spells with their MP costs, the MP window, casting and refusing.
#pragma once

#include <string>
#include <string_view>

// Runs the magic list until "+" leaves it.
void RunMagicList();

// The text preceded by (width - length) blanks.
std::string RightJustify(std::string_view text, int width);
