// The palette's 6-bit channels as the 8-bit ones that windows and picture files take, widened
// the same way everywhere so that a window and a saved picture show the same colours.
#pragma once

#include <cstdint>

// A channel from 0 to 63 as 0 to 255: its top bits repeated below, so 0 stays 0 and 63 is 255.
std::uint8_t WidenChannel(std::uint8_t six_bits);
