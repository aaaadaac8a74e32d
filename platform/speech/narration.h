// The narration stream: the menus say what is on the screen, from the game state and never from
// its pixels, one announcement at a time; a driver listens and speaks or shows it (a speech server,
// a page's live region, the replay's transcript). It calls nothing but its listener.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How much is said: nothing, names and figures, or also descriptions and MP on every move.
enum class NarrationLevel : unsigned char { kOff, kBrief, kFull };

// "off", "brief" or "full"; nullopt for anything else.
std::optional<NarrationLevel> NarrationLevelNamed(std::string_view name);

// One announcement at both levels; an empty `full` says the same as `brief`.
struct Announcement {
  std::string brief;
  std::string full;
};

// Hands the announcement at the current level to the listener (none when the level is off) and
// keeps it, in full, for the repeat.
void Announce(const Announcement& announcement);

// Says the last announcement again, in full whatever the level (the repeat key); nothing while the
// level is off or before the first announcement.
void RepeatLastInFull();
// The last announcement in full; empty before the first.
const std::string& LastAnnouncementInFull();

// A driver's own word (speech turned on, the help), said as it is at either level and not kept
// for the repeat, so the repeat still tells where the player is.
void AnnounceAside(std::string_view text);

// A level other than off is also the one ToggleNarration turns the stream back on at.
void SetNarrationLevel(NarrationLevel level);
NarrationLevel CurrentNarrationLevel();

// The speech key (F2): off, saying "Speech off" first; or on again at the last level it was on at
// (brief when it never was), saying "Speech on".
void ToggleNarration();

// Who hears the stream; null for nobody. One program has one driver, so one listener.
using NarrationListener = void (*)(std::string_view text);
void SetNarrationListener(NarrationListener listener);

// Back to the start of a run: level off (brief to turn on at), no listener, nothing said yet.
void ResetNarration();
