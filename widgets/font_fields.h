// The font file's text format read as a stream: the data is pulled from its source a block at a
// time, so neither a huge file nor a source that never ends is ever held in memory.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/host/lifetime/ending.h"
#include "widgets/font.h"

// Where each font-format failure is reported from; ToInt16 and the file service report their own.
inline constexpr FailurePlace kFontPastEndPlace{0x0B6E, 0x0042};
inline constexpr FailurePlace kFontOverflowPlace{0x0B6E, 0x0087};
inline constexpr FailurePlace kFontTypeMismatchPlace{0x0B6E, 0x00C5};

// The most the parser holds of its source at once: one block.
inline constexpr std::size_t kFontBlock_bytes = std::size_t{64} << 10;
// The most it reads from a source. A real font is a few KiB; a source still going after this
// much (a device, a pipe that keeps writing) is taken to end here, and the data up to this point
// decides the outcome as at a real end.
inline constexpr std::size_t kFontSourceCap_bytes = std::size_t{16} << 20;

// Where the font data comes from.
struct FontSource {
  // Fills up to `capacity` bytes of `buffer` with the next bytes of the source and returns how
  // many it filled; 0 means the source has ended. A block may be shorter than asked for.
  std::function<std::size_t(char* buffer, std::size_t capacity)> read_block;
  // Called before a failure found in the data is reported, so that a file is closed first.
  std::function<void()> release = nullptr;
  std::size_t cap_bytes = kFontSourceCap_bytes;
};

// Reads the 1,792 numbers from `source` with every rule of the format. Reading stops at the first
// byte 26, at the end of the source, after its cap, or as soon as the last number has ended,
// whichever comes first. Failures end the program as ParseFontData's do.
void ParseFontSource(const FontSource& source, FontValues& values);
