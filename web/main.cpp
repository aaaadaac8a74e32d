// fieldmenu in a web page: the same program, shown on the page's canvas.
#include <emscripten.h>

#include <string_view>

#include "menu/program.h"
#include "platform/display.h"
#include "platform/host/keys.h"
#include "platform/input/key_bindings.h"
#include "platform/speech/narration.h"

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
// The narration goes to the page's live region, which the player's own screen reader reads.
EM_JS(void, PageSay, (const char* text, int length), {
  fieldmenuPage.say(UTF8ToString(text, length));
});
// ?speech=off|brief|full on the page's address; brief when not given.
EM_JS(int, PageSpeechLevel, (), {
  const level = new URLSearchParams(location.search).get('speech');
  return level === 'off' ? 0 : level === 'full' ? 2 : 1;
});
// clang-format on

void Say(std::string_view text) {
  PageSay(text.data(), static_cast<int>(text.size()));
}

// The page speaks by default, unlike the window: its live region is silent unless the player runs
// a screen reader, which then reads it in the player's own voice.
NarrationLevel SpeechLevel() {
  switch (PageSpeechLevel()) {
    case 0:
      return NarrationLevel::kOff;
    case 2:
      return NarrationLevel::kFull;
    default:
      return NarrationLevel::kBrief;
  }
}

void ShowKeyTaken(std::string_view key) {
  PageKeyTaken(key.data(), static_cast<int>(key.size()));
}

}  // namespace

int main() {
  UseDisplayBackend(&kWebBackend);
  SetKeyHandoffObserver(ShowKeyTaken);
  if (PageWantsModernKeys()) UseKeyBindings(KeyBindingsOf(KeyScheme::kModern));
  SetNarrationListener(Say);
  SetNarrationLevel(SpeechLevel());
  RunProgram();
}
