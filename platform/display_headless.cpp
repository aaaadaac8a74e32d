// The memory-only backend: the surface is the whole display, and keys come only from QueueKey.
#include "platform/display.h"

namespace {

struct {
  bool available = true;
} headless = {};

bool OpenHeadless() {
  return headless.available;
}

void NothingToPresent() {}

void NothingToPump(bool /*may_sleep*/) {}

void NothingToClose() {}

}  // namespace

const DisplayBackend kHeadlessBackend = {OpenHeadless, NothingToPresent, NothingToPump,
                                         NothingToClose};

void SetHeadlessDisplayAvailable(bool available) {
  headless.available = available;
}
