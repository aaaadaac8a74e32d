// The narration stream: the menus say what is on the screen, from the game state and never from
// its pixels, one announcement at a time; a driver listens and speaks or shows it (a speech server,
// a braille display, a page's live region, the replay's transcript). It calls nothing but its
// listeners and the reader of the whole screen the menus leave with it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How much is said: nothing, names and figures, or also descriptions and MP on every move.
enum class NarrationLevel : unsigned char { kOff, kBrief, kFull };

// "off", "brief" or "full"; nullopt for anything else.
std::optional<NarrationLevel> NarrationLevelNamed(std::string_view name);

// What a short tone marks beside the words, for a player who wants to hear it without listening
// to them: the pointer wrapping round, or a use that cannot happen.
enum class CueKind : unsigned char { kNone, kWrap, kRefusal };

// Where the pointer stands, row and column counted from 1: a cue's pitch and pan.
struct PointerPlace {
  int row = 1;
  int rows = 1;
  int column = 1;
  int columns = 1;
};

// One announcement at both levels; an empty `full` says the same as `brief`. A cue goes with it
// to the cue listener, with the place it happened at.
struct Announcement {
  std::string brief;
  std::string full;
  CueKind cue = CueKind::kNone;
  PointerPlace place = {};
};

// Hands the announcement at the current level to the listener (none when the level is off) and
// keeps it, in full, for the repeat.
void Announce(const Announcement& announcement);

// Words said at the start of the next announcement, with a comma: the outcome of a choice whose
// screen is drawn afresh at once, so that the two are one phrase and the second does not cut the
// first off.
void LeadNextAnnouncement(std::string words);

// Says the last announcement again, in full whatever the level (the repeat key); nothing while the
// level is off or before the first announcement.
void RepeatLastInFull();
// The last announcement in full; empty before the first.
const std::string& LastAnnouncementInFull();

// The screen as a whole, in the order it reads (the "where am I" key): the screen on show sets its
// reader while it runs, and puts the one before back when it ends.
using WhereReader = std::function<std::string()>;
class ScopedWhereReader {
 public:
  explicit ScopedWhereReader(WhereReader reader);
  ~ScopedWhereReader();
  ScopedWhereReader(const ScopedWhereReader&) = delete;
  ScopedWhereReader& operator=(const ScopedWhereReader&) = delete;

 private:
  WhereReader before_;
};
// Announces the reading of the whole screen, in full whatever the level; it is then what the
// repeat says. Nothing before a screen has set a reader.
void AnnounceWholeScreen();

// A driver's own word (speech turned on, the help), said as it is at either level and not kept
// for the repeat, so the repeat still tells where the player is.
void AnnounceAside(std::string_view text);

// A level other than off is also the one ToggleNarration turns the stream back on at.
void SetNarrationLevel(NarrationLevel level);
NarrationLevel CurrentNarrationLevel();
// The level the stream is on at, or would come back on at: never off.
NarrationLevel NarrationOnLevel();

// The speech key (F2): off, saying "Speech off" first; or on again at the last level it was on at
// (brief when it never was), saying "Speech on".
void ToggleNarration();

// Who hears the stream; null for nobody. One program has one speaking driver, so one listener.
using NarrationListener = void (*)(std::string_view text);
void SetNarrationListener(NarrationListener listener);

// A display that shows the current announcement (braille): each one in full, and each aside,
// whatever the level, since it is read at the player's own pace and speech may be off. Null for
// none.
void SetShownTextListener(NarrationListener listener);

// Who plays the cues; null for nobody. Cues do not depend on the level.
using CueListener = void (*)(CueKind cue, const PointerPlace& place);
void SetCueListener(CueListener listener);

// Back to the start of a run: level off (brief to turn on at), no listeners, no reader, nothing
// said yet.
void ResetNarration();
