// The memory-only backend: the surface is the whole display, and keys come only from QueueKey.
#include "platform/display.h"

namespace {

struct {
  bool available = true;
} headless = {};

bool OpenHeadless() {
  return headless.available;
}

void NothingToPump(bool /*may_sleep*/) {}

void NothingToClose() {}

}  // namespace

// The surface is all there is to see, so a drawing has nothing to present.
const DisplayBackend kHeadlessBackend = {
    .open = OpenHeadless,
    .surface_changed = nullptr,
    .pump = NothingToPump,
    .close = NothingToClose,
};

void SetHeadlessDisplayAvailable(bool available) {
  headless.available = available;
}
