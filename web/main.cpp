// fieldmenu in a web page: the same program, shown on the page's canvas. The page's address takes
// the desktop's picture options (?aspect=square, ?integer-scale), checked by the same rules.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "menu/program.h"
#include "platform/display.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "platform/host/keys/keys.h"
#include "platform/host/terminal/user_messages.h"
#include "platform/input/key_bindings.h"
#include "platform/options/command_line.h"
#include "platform/options/window_settings.h"
#include "web/backend.h"
#include "web/speech.h"
#include "widgets/icon_art.h"

namespace {

// The page keeps the last few keys the program took, as their bytes, for its browser test.
// clang-format off
EM_JS(void, PageKeyTaken, (const char* bytes, int length), {
  fieldmenuPage.keyTaken(Array.from(HEAPU8.subarray(bytes, bytes + length)));
});
// ?keys=modern on the page's address: the window's modern keys (arrows, Enter, Escape).
EM_JS(bool, PageWantsModernKeys, (), {
  return new URLSearchParams(location.search).get('keys') === 'modern';
});
// The value of `name` on the page's address into `out`: -1 when it is not there.
EM_JS(int, PageAddressValue, (const char* name, char* out, int size), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return -1;
  stringToUTF8(value, out, size);
  return lengthBytesUTF8(value);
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

// ?aspect=VALUE is --aspect=VALUE and ?integer-scale[=VALUE] is --integer-scale[=VALUE], read by
// the window program's own option rules.
bool UsePageAddressOptions() {
  std::vector<std::string> words = {"fieldmenu"};
  char value[64];
  if (PageAddressValue("aspect", value, sizeof value) >= 0)
    words.push_back(std::string("--aspect=") + value);
  const int scale = PageAddressValue("integer-scale", value, sizeof value);
  if (scale == 0) words.push_back("--integer-scale");
  if (scale > 0) words.push_back(std::string("--integer-scale=") + value);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const ParseResult parsed =
      ParseCommandLine(WindowProgramSyntax(), static_cast<int>(words.size()), argv.data());
  if (parsed.exit_status) {
    PageRefused(FailureBoxText("").c_str());
    return false;
  }
  UseWindowSettings(WindowSettingsFrom(parsed.line));
  return true;
}

}  // namespace

int main() {
  ShowIcon();
  ResetProgramState();  // the icon was drawn on the headless display, as the run must not find it
  if (!UsePageAddressOptions()) return kUsageErrorStatus;
  UseDisplayBackend(&kWebBackend);
  SetKeyHandoffObserver(ShowKeyTaken);
  if (PageWantsModernKeys()) UseKeyBindings(KeyBindingsOf(KeyScheme::kModern));
  SetNarrationListener(SayOnPage);
  SetNarrationLevel(PageSpeechLevel());
  RunProgram();
}
