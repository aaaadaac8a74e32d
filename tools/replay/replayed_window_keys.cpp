#include "tools/replay/replayed_window_keys.h"

#include <optional>
#include <string>

#include "platform/input/key_bindings.h"
#include "platform/input/keys_in_effect.h"
#include "platform/input/pc_keys.h"
#include "platform/input/window_actions.h"
#include "platform/speech/narration.h"

namespace {

// The text the keyboard gives for the window key pressed alone (Alt for Alt+Enter).
std::optional<std::string> TextOf(const WindowKey& key) {
  HeldModifiers held;
  held.left_alt = key.with_alt;
  return PcKeyText(PcKeyEventOfHidUsage(key.hid_usage, 0, held));
}

// The help is said, not shown: the replay's picture stays the menu's.
void SayHelp() {
  AnnounceAside(HelpWords(HelpFor{.place = KeyPlace::kWindow}, KeyBindingsOf(KeyScheme::kPc)));
}

// Full-screen and the screenshots are the window's picture alone: nothing here.
constexpr WindowActionHandlers kReplayedActions{.help = SayHelp, .speech = ToggleNarration};

}  // namespace

void ActAsTheWindow(const WindowKey& key) {
  RunWindowAction(key.action, kReplayedActions);
}

const WindowKey* ReplayedWindowKey(std::string_view key) {
  // Only extended keys: a one-byte key (Escape) is always the program's here.
  if (key.size() != 2 || key[0] != '\0') return nullptr;
  for (const WindowKey& own : WindowKeys()) {
    if (ActsAt(own, KeyPlace::kWindow) && TextOf(own) == std::string(key)) return &own;
  }
  return nullptr;
}
