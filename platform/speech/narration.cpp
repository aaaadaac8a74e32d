// The narration stream's one state: the level, the listeners, the last announcement, the words
// waiting for the next one and the reader of the whole screen.
#include "platform/speech/narration.h"

#include <utility>

namespace {

struct {
  NarrationLevel level = NarrationLevel::kOff;
  NarrationLevel on_level = NarrationLevel::kBrief;
  NarrationListener listener = nullptr;
  NarrationListener shown_text = nullptr;
  CueListener cue = nullptr;
  std::string last_full;
  std::string lead;
  WhereReader where;
} narration = {};

void Tell(std::string_view text) {
  if (narration.level != NarrationLevel::kOff && narration.listener != nullptr && !text.empty())
    narration.listener(text);
}

void Show(std::string_view text) {
  if (narration.shown_text != nullptr && !text.empty()) narration.shown_text(text);
}

}  // namespace

std::optional<NarrationLevel> NarrationLevelNamed(std::string_view name) {
  if (name == "off") return NarrationLevel::kOff;
  if (name == "brief") return NarrationLevel::kBrief;
  if (name == "full") return NarrationLevel::kFull;
  return std::nullopt;
}

void Announce(const Announcement& announcement) {
  std::string brief = announcement.brief;
  // The fallback comes before the lead is added, so the lead "Saved" with brief "Slot 2" and no
  // full gives "Saved, Slot 2" at both levels.
  std::string full = announcement.full.empty() ? announcement.brief : announcement.full;
  if (!narration.lead.empty()) {
    brief = narration.lead + ", " + brief;
    full = narration.lead + ", " + full;
    // The words are used up here even when the level is off and the listener gets nothing.
    narration.lead.clear();
  }
  // Kept whatever the level, so a repeat after speech comes back on can say what was announced
  // meanwhile.
  narration.last_full = full;
  Tell(narration.level == NarrationLevel::kFull ? full : brief);
  Show(full);
  if (announcement.cue != CueKind::kNone && narration.cue != nullptr)
    narration.cue(announcement.cue, announcement.place);
}

// A second call before the next announcement replaces the waiting words instead of adding to them.
void LeadNextAnnouncement(std::string words) {
  narration.lead = std::move(words);
}

void RepeatLastInFull() {
  Tell(narration.last_full);
}

const std::string& LastAnnouncementInFull() {
  return narration.last_full;
}

// Each object holds the reader it replaced, so nested ones must end in reverse order, or an ended
// screen's reader would be put back.
ScopedWhereReader::ScopedWhereReader(WhereReader reader)
    : before_(std::exchange(narration.where, std::move(reader))) {}

ScopedWhereReader::~ScopedWhereReader() {
  narration.where = std::move(before_);
}

void AnnounceWholeScreen() {
  if (!narration.where) return;
  const std::string reading = narration.where();
  Announce({reading, {}});
}

void AnnounceAside(std::string_view text) {
  Tell(text);
  Show(text);
}

void SetNarrationLevel(NarrationLevel level) {
  narration.level = level;
  // Off is not remembered: full, then off, then a toggle comes back at full.
  if (level != NarrationLevel::kOff) narration.on_level = level;
}

void ToggleNarration() {
  if (narration.level != NarrationLevel::kOff) {
    // Said before the level drops, since Tell discards text once it is off; turning on raises the
    // level first for the same reason.
    AnnounceAside("Speech off");
    narration.level = NarrationLevel::kOff;
    return;
  }
  narration.level = narration.on_level;
  AnnounceAside("Speech on");
}

NarrationLevel CurrentNarrationLevel() {
  return narration.level;
}

NarrationLevel NarrationOnLevel() {
  return narration.on_level;
}

void SetNarrationListener(NarrationListener listener) {
  narration.listener = listener;
}

void SetShownTextListener(NarrationListener listener) {
  narration.shown_text = listener;
}

void SetCueListener(CueListener listener) {
  narration.cue = listener;
}

void ResetNarration() {
  // A ScopedWhereReader still alive puts its saved reader back when it ends, even after this.
  narration = {};
}
