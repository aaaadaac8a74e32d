// The page's standard input is its terminal, which never has a byte: keys come through the page.
#include "platform/host/keys/redirected_input.h"

bool StandardInputHoldsData() {
  return false;
}

RedirectedRead ReadRedirectedByte(int /*fd*/, char& /*byte*/) {
  return RedirectedRead::kEnd;
}
