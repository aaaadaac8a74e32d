// fieldmenu in a web page: the same program, shown on the page's canvas, started as every program
// is (RunProgramInProcess). The page's address takes the settings file's settings that mean
// something on a page (web/address_options.h).
#include <emscripten.h>

#include <string>
#include <string_view>

#include "menu/program.h"
#include "platform/display.h"
#include "platform/input/key_bindings.h"
#include "platform/options/command_line.h"
#include "platform/options/speech_option.h"
#include "platform/options/window_settings.h"
#include "web/address_options.h"
#include "web/backend.h"
#include "web/speech.h"

namespace {

// clang-format off
// The page keeps the last few keys the program took, as their bytes, for its browser test.
EM_JS(void, PageKeyTaken, (const char* bytes, int length), {
  fieldmenuPage.keyTaken(Array.from(HEAPU8.subarray(bytes, bytes + length)));
});
// Why the page's address was refused, shown on the page.
EM_JS(void, PageRefused, (const char* text), { fieldmenuPage.refused(UTF8ToString(text)); });
// clang-format on

void ShowKeyTaken(std::string_view key) {
  PageKeyTaken(key.data(), static_cast<int>(key.size()));
}

// The page speaks by default, unlike the window: its live region is silent unless the player runs
// a screen reader, which then reads it in the player's own voice.
NarrationLevel SpeechLevel(const CommandLine& line) {
  return line.Has(OptionName::kSpeech) ? NarrationLevelFrom(line) : NarrationLevel::kBrief;
}

}  // namespace

int main() {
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
