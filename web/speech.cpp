// The narration on the page: each announcement into the page's live region (web/page.js).
#include "web/speech.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, PageSay, (const char* text, int length), {
  fieldmenuPage.say(UTF8ToString(text, length));
});
// ?speech=off|brief|full on the page's address; brief when not given.
EM_JS(int, PageAddressSpeechLevel, (), {
  const level = new URLSearchParams(location.search).get('speech');
  return level === 'off' ? 0 : level === 'full' ? 2 : 1;
});
// clang-format on

}  // namespace

void SayOnPage(std::string_view text) {
  PageSay(text.data(), static_cast<int>(text.size()));
}

// The page speaks by default, unlike the window: its live region is silent unless the player runs
// a screen reader, which then reads it in the player's own voice.
NarrationLevel PageSpeechLevel() {
  switch (PageAddressSpeechLevel()) {
    case 0:
      return NarrationLevel::kOff;
    case 2:
      return NarrationLevel::kFull;
    default:
      return NarrationLevel::kBrief;
  }
}
