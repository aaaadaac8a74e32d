// The window program's choices, kept for the window backend.
#include "platform/window_options.h"

namespace {

struct {
  WindowOptions options;
} window_options = {};

}  // namespace

void UseWindowOptions(const WindowOptions& options) {
  window_options.options = options;
}

const WindowOptions& CurrentWindowOptions() {
  return window_options.options;
}

void ResetWindowOptions() {
  window_options = {};
}
