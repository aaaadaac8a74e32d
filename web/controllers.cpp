// The page's gamepads: web/page_pads.js polls them and hands over each press (and each repeat of a
// held direction) as a button of the browsers' standard layout; its text comes from the pad keys
// the window's controllers share (platform/input/pad_keys.h).
#include "platform/input/key_bindings.h"
#include "platform/input/pad_keys.h"
#include "web/backend_internal.h"

namespace web_backend {

std::optional<std::string> PadButtonText(int standard_button) {
  const std::optional<PadControl> control = PadControlOfStandardButton(standard_button);
  if (!control) return std::nullopt;
  const std::string_view text = BoundPadText(*control, CurrentKeyBindings());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

}  // namespace web_backend
