// The window program's choices, kept for the window backend.
#include "platform/window_options.h"

namespace {

struct {
  WindowOptions options;
} window_options = {};

}  // namespace

WindowOptions WindowOptionsFrom(const CommandLine& line) {
  // The icon stays all 0 here, so a program with one sets it before UseWindowOptions.
  WindowOptions options;
  options.paced_animations = !line.Has(OptionName::kInstant);
  options.screenshot_dir = line.Value(OptionName::kScreenshotDir);
  return options;
}

void UseWindowOptions(const WindowOptions& options) {
  window_options.options = options;
}

const WindowOptions& CurrentWindowOptions() {
  // A reference to the one record: a later UseWindowOptions or ResetWindowOptions changes what its
  // holder sees.
  return window_options.options;
}

void ResetWindowOptions() {
  window_options = {};
}
