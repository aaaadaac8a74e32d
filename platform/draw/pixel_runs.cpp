// Long runs of pixels set to one value: the rows of filled boxes and solid lines.
//
// This lives in a file of its own on purpose. Where the compiler can see that a row is at most
// 320 bytes (the callers clip to the surface first) it expands memset into a string store, whose
// start-up costs more than the whole row; out of its sight it calls the C library's memset, which
// writes such a row in a few wide stores.
#include <cstring>

#include "platform/draw/surface_internal.h"

void FillLongRun(std::uint8_t* first, std::uint8_t value, int count) {
  std::memset(first, value, static_cast<std::size_t>(count));
}
