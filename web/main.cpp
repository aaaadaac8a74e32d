// fieldmenu in a web page: the same program, shown on the page's canvas, started as every program
// is (RunProgramInProcess). The page's address takes the settings file's settings that mean
// something on a page (web/address_options.h).
#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "menu/program.h"
#include "platform/display.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "platform/input/key_bindings.h"
#include "platform/options/command_line.h"
#include "platform/options/speech_option.h"
#include "platform/options/window_settings.h"
#include "web/address_options.h"
#include "web/backend.h"
#include "web/speech.h"
#include "widgets/icon_art.h"

namespace {

// clang-format off
// The page keeps the last few keys the program took, as their bytes, for its browser test.
EM_JS(void, PageKeyTaken, (const char* bytes, int length), {
  fieldmenuPage.keyTaken(Array.from(HEAPU8.subarray(bytes, bytes + length)));
});
// The icon's pixels as RGBA, 32 x 32, for the page's favicon.
EM_JS(void, PageSetIcon, (const unsigned char* rgba, int side), {
  fieldmenuPage.setIcon(HEAPU8.slice(rgba, rgba + side * side * 4), side);
});
// Why the page's address was refused, shown on the page.
EM_JS(void, PageRefused, (const char* text), { fieldmenuPage.refused(UTF8ToString(text)); });
// clang-format on

void ShowKeyTaken(std::string_view key) {
  PageKeyTaken(key.data(), static_cast<int>(key.size()));
}

// The window's icon, so the page needs no picture file of its own; index 0 is transparent.
void ShowIcon() {
  const WindowIcon icon = DrawWindowIcon();
  const Palette& palette = DefaultVgaPalette();
  std::vector<unsigned char> rgba;
  for (const std::uint8_t index : icon) {
    const Rgb8 colour = WidenedColour(palette[index]);
    for (const std::uint8_t channel : {colour.r, colour.g, colour.b}) rgba.push_back(channel);
    rgba.push_back(index == 0 ? 0 : 255);
  }
  PageSetIcon(rgba.data(), kWindowIconSide);
}

// The page speaks by default, unlike the window: its live region is silent unless the player runs
// a screen reader, which then reads it in the player's own voice.
NarrationLevel SpeechLevel(const CommandLine& line) {
  return line.Has(OptionName::kSpeech) ? NarrationLevelFrom(line) : NarrationLevel::kBrief;
}

}  // namespace

int main() {
  ShowIcon();
  const PageAddressOptions options = ReadPageAddress();
  if (!options.fault.empty()) {
    PageRefused(("The page's address: " + options.fault + ".").c_str());
    return kUsageErrorStatus;
  }
  UseWindowSettings(WindowSettingsFrom(options.line));
  const KeyScheme scheme =
      KeySchemeNamed(options.line.Value(OptionName::kKeys)).value_or(KeyScheme::kPc);
  UseKeyBindings(KeyBindingsOf(scheme));
  RunSetup setup;
  setup.display = &kWebBackend;
  setup.input = RunInput::kKeyboard;
  setup.exit_mode = ExitMode::kExitProcess;
  setup.on_key_handoff = ShowKeyTaken;
  setup.narration_listener = SayOnPage;
  setup.narration_level = SpeechLevel(options.line);
  return RunProgramInProcess(setup);
}
