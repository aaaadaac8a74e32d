// The help over the picture (F1): the controls in the built-in font on a band across the middle,
// drawn over a copy of the picture as the failure report is, never into the surface. The same
// rows are the help's spoken words, so what is shown and what is said cannot drift apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Which controls a program has: the window's own keys (F11, the screenshot keys), and a game
// controller when one is attached. Both the window and the page switch full-screen on Alt+Enter.
struct HelpFor {
  bool window_keys = true;
  bool controller = false;
};

// One row a control: the keys, then what they do; a heading first and the way out last.
std::vector<std::string> HelpRows(const HelpFor& help);

// The rows as one announcement: each row's keys and meaning, the rows parted by commas.
std::string HelpWords(const HelpFor& help);

// Draws `rows` over a 320 x 200 picture of palette indices: a black band across the middle just
// tall enough for them, the rows in white. Everything above and below the band stays as it was.
void DrawHelpOverlay(std::uint8_t* pixels, const std::vector<std::string>& rows);
