// The help over the picture (F1): the controls in the built-in font on a band across the middle,
// drawn over a copy of the picture as the failure report is, never into the surface. The rows are
// the keys in effect (platform/input/keys_in_effect.h), which are also the help's spoken words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Draws `rows` over a 320 x 200 picture of palette indices: a black band across the middle just
// tall enough for them, the rows in white. Everything above and below the band stays as it was.
void DrawHelpOverlay(std::uint8_t* pixels, const std::vector<std::string>& rows);
