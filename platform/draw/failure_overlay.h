// The failure report as the window shows it over the picture, drawn with the font built into
// the program, since the font that failed to load may be the file the report is about.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The report line (without its line breaks) and, when the prompt applies, "Hit any key to return
// to system", as rows that fit across the picture, broken at blanks.
std::vector<std::string> FailureOverlayRows(std::string_view report, bool with_prompt);

// Draws `rows` over a 320 x 200 picture of palette indices: a black band along the bottom edge,
// just tall enough for them, with the rows in white. Everything above the band stays as it was.
void DrawFailureOverlay(std::uint8_t* pixels, const std::vector<std::string>& rows);

// Draws `text` in the built-in font's white glyphs with their top-left corner at (left, top),
// clipped to the picture; blanks and codes below 32 leave the picture as it is.
void DrawBuiltInText(std::uint8_t* pixels, int left, int top, std::string_view text);
