// A failure the person at the page can see: the fatal report is printed on the page's terminal
// (web/page.js shows standard output over the picture), its prompt waits there
// (web/page_terminal.cpp), and the page's end names the report's line.
#include <emscripten.h>

#include <string>

#include "web/backend_internal.h"

namespace web_backend {

namespace {

// clang-format off
EM_JS(void, PageFailure, (const char* text, int length), {
  fieldmenuPage.failure(UTF8ToString(text, length));
});
// Calls fieldmenu_end_failure from the browser's next task, as the runtime calls any callback,
// then leaves the program's stack where it is, back to the browser, as the runtime's own control
// flow does: nothing catches the throw in between, and it is no error.
EM_JS(void, PageEndFailureLater, (), {
  setTimeout(() => callUserCallback(_fieldmenu_end_failure), 0);
  throw 'unwind';
});
// clang-format on

void (*failure_end)() = nullptr;

}  // namespace

}  // namespace web_backend

extern "C" EMSCRIPTEN_KEEPALIVE void fieldmenu_end_failure() {
  web_backend::failure_end();
}

namespace web_backend {

void ShowPageFailure(std::string_view report, bool /*with_prompt*/) {
  PageFailure(report.data(), static_cast<int>(report.size()));
}

// The failure's prompt waits for the page from the browser's next task, on a fresh stack; the
// failing code's stack is never returned to, so no wait can be under it, and it is left out of
// the page's instrumentation for waits (most of the drawing, which a coordinate out of range
// stops, and the font's reader).
void EndPageFailure(void (*rest)()) {
  failure_end = rest;
  PageEndFailureLater();
}

}  // namespace web_backend
