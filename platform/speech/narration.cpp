// The narration stream's one state: the level, the listener and the last announcement.
#include "platform/speech/narration.h"

namespace {

struct {
  NarrationLevel level = NarrationLevel::kOff;
  // Never kOff, so ToggleNarration always has a level to return to.
  NarrationLevel on_level = NarrationLevel::kBrief;
  NarrationListener listener = nullptr;
  std::string last_full;
} narration = {};

void Tell(std::string_view text) {
  // Every announcement, repeat and aside passes this one test, so callers need not check the level
  // or the listener.
  if (narration.level != NarrationLevel::kOff && narration.listener != nullptr && !text.empty())
    narration.listener(text);
}

}  // namespace

std::optional<NarrationLevel> NarrationLevelNamed(std::string_view name) {
  if (name == "off") return NarrationLevel::kOff;
  if (name == "brief") return NarrationLevel::kBrief;
  if (name == "full") return NarrationLevel::kFull;
  return std::nullopt;
}

void Announce(const Announcement& announcement) {
  const std::string& full = announcement.full.empty() ? announcement.brief : announcement.full;
  // Kept even while the level is off, so a repeat after speech is turned on tells the latest
  // state. With an empty `brief`, kBrief says nothing here but the repeat still gives `full`.
  narration.last_full = full;
  Tell(narration.level == NarrationLevel::kFull ? full : announcement.brief);
}

void RepeatLastInFull() {
  // The listener gets a view of last_full itself, which the next Announce overwrites.
  Tell(narration.last_full);
}

const std::string& LastAnnouncementInFull() {
  return narration.last_full;
}

void AnnounceAside(std::string_view text) {
  Tell(text);
}

void SetNarrationLevel(NarrationLevel level) {
  narration.level = level;
  if (level != NarrationLevel::kOff) narration.on_level = level;
}

void ToggleNarration() {
  if (narration.level != NarrationLevel::kOff) {
    // Said before the level changes, since Tell drops everything once it is off.
    AnnounceAside("Speech off");
    narration.level = NarrationLevel::kOff;
    return;
  }
  // Set first, or Tell would drop "Speech on". From kFull, two presses go to kOff and back to
  // kFull.
  narration.level = narration.on_level;
  AnnounceAside("Speech on");
}

NarrationLevel CurrentNarrationLevel() {
  return narration.level;
}

void SetNarrationListener(NarrationListener listener) {
  narration.listener = listener;
}

void ResetNarration() {
  narration = {};
}
