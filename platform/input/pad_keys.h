// The game controller as menu keys: which text each direction and button gives, as data shared by
// the window's controller support and the web page's gamepad.
#pragma once

#include <optional>
#include <string_view>

// The d-pad and the left stick both give the four directions.
enum class PadControl : unsigned char { kUp, kDown, kLeft, kRight, kSouth, kEast, kBack };

// "8", "2", "4", "6" for the directions, "5" for the south button (A), "+" for the east button (B)
// and Back.
std::string_view PadControlText(PadControl control);

// The control at a button index of the browsers' standard gamepad layout (0 south, 1 east,
// 8 back/select, 12 to 15 the d-pad up, down, left, right); nullopt for buttons that give nothing.
std::optional<PadControl> PadControlOfStandardButton(int index);
