// fieldmenu in a web page: the same program, shown on the page's canvas.
#include <emscripten.h>

#include <string_view>

#include "menu/program.h"
#include "platform/display.h"
#include "platform/host/keys.h"
#include "platform/input/key_bindings.h"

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
// clang-format on

void ShowKeyTaken(std::string_view key) {
  PageKeyTaken(key.data(), static_cast<int>(key.size()));
}

}  // namespace

int main() {
  UseDisplayBackend(&kWebBackend);
  SetKeyHandoffObserver(ShowKeyTaken);
  if (PageWantsModernKeys()) UseKeyBindings(KeyBindingsOf(KeyScheme::kModern));
  RunProgram();
}
