// The window's settings, kept for the backend to read when it opens.
#include "platform/options/window_settings.h"

namespace {

// The one copy both functions below share, holding WindowSettings' defaults until
// UseWindowSettings replaces it whole.
struct {
  WindowSettings settings;
} window_settings = {};

}  // namespace

void UseWindowSettings(const WindowSettings& settings) {
  window_settings.settings = settings;
}

// Refers to the shared copy itself, so a later UseWindowSettings changes what a kept reference
// shows.
const WindowSettings& CurrentWindowSettings() {
  return window_settings.settings;
}

WindowSettings WindowSettingsFrom(const CommandLine& line) {
  WindowSettings settings;
  // Read before the mode, since a scale above 0 makes a window the fallback when neither
  // --fullscreen nor --window is given.
  if (line.Has(OptionName::kScale)) settings.scale = line.WholeNumber(OptionName::kScale);
  const OptionName mode =
      line.LastOf(OptionName::kFullscreen, OptionName::kWindow,
                  settings.scale > 0 ? OptionName::kWindow : OptionName::kFullscreen);
  settings.fullscreen = mode == OptionName::kFullscreen;
  // A scale counts as choosing the mode too, so the remembered one does not override it.
  settings.mode_chosen =
      line.Has(OptionName::kFullscreen) || line.Has(OptionName::kWindow) || settings.scale > 0;
  settings.size_chosen = settings.scale > 0;
  settings.speech_chosen = line.Has(OptionName::kSpeech);
  // Given with any value but "both", including none, the option means whole rows only.
  if (line.Has(OptionName::kIntegerScale))
    settings.integer_scale = line.Value(OptionName::kIntegerScale) == "both"
                                 ? IntegerScale::kBoth
                                 : IntegerScale::kVertical;
  if (line.Value(OptionName::kAspect) == "square") settings.aspect = PictureAspect::kSquare;
  settings.paced_animations = !line.Has(OptionName::kInstant);
  settings.screenshot_dir = line.Value(OptionName::kScreenshotDir);
  settings.screenshots_shown = line.Value(OptionName::kScreenshotShape) == "4:3";
  return settings;
}
