/*
 * Keeps the table of window keys and searches it by key press or by name, and gives each action
 * its wording. Both searches return a pointer into the constant table, so it stays valid and is
 * not the caller's to free; nullptr means no row fits. Neither looks at free_key: whether a
 * binding has taken Escape is for WindowKeyActs to tell.
 */
#include "platform/input/window_keys.h"

#include <algorithm>
#include <cctype>

namespace {

using enum WindowAction;
using enum KeyPlace;

constexpr std::uint16_t kHidEnter = 0x28;
constexpr std::uint16_t kHidEscape = 0x29;
constexpr std::uint16_t kHidF1 = 0x3A;
constexpr std::uint16_t kHidF2 = 0x3B;
constexpr std::uint16_t kHidF3 = 0x3C;
constexpr std::uint16_t kHidF4 = 0x3D;
constexpr std::uint16_t kHidF11 = 0x44;
constexpr std::uint16_t kHidF12 = 0x45;
// PcKeyOfHidUsage gives kUnknown for this key, so rows are matched by usage, not by PcKey.
constexpr std::uint16_t kHidPrintScreen = 0x46;
constexpr std::uint16_t kHidKeypadEnter = 0x58;

// Escape is where a player looks for a way out; with the PC keys it means nothing to the menus,
// so it shows the help, which says how to leave.
constexpr WindowKey kWindowKeys[] = {
    {.name = "F1", .hid_usage = kHidF1, .with_alt = false, .action = kHelp, .place = kBoth},
    {.name = "Escape",
     .hid_usage = kHidEscape,
     .with_alt = false,
     .action = kHelp,
     .place = kBoth,
     .free_key = PcKey::kEscape},
    {.name = "F2", .hid_usage = kHidF2, .with_alt = false, .action = kSpeech, .place = kBoth},
    {.name = "F3", .hid_usage = kHidF3, .with_alt = false, .action = kRepeat, .place = kBoth},
    {.name = "F4", .hid_usage = kHidF4, .with_alt = false, .action = kWholeScreen, .place = kBoth},
    {.name = "Alt+Enter",
     .hid_usage = kHidEnter,
     .with_alt = true,
     .action = kFullscreen,
     .place = kBoth},
    {.name = "F11",
     .hid_usage = kHidF11,
     .with_alt = false,
     .action = kFullscreen,
     .place = kWindow},
    {.name = "F12",
     .hid_usage = kHidF12,
     .with_alt = false,
     .action = kScreenshot,
     .place = kWindow},
    {.name = "Print",
     .hid_usage = kHidPrintScreen,
     .with_alt = false,
     .action = kScreenshot,
     .place = kWindow,
     .also_named = "PrintScreen"},
};

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts keep negative chars out of std::tolower, where they are undefined.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::span<const WindowKey> WindowKeys() {
  return kWindowKeys;
}

std::string_view WindowActionMeaning(WindowAction action) {
  switch (action) {
    case kHelp:
      return "the help";
    case kSpeech:
      return "speech on or off";
    case kRepeat:
      return "say it again in full";
    case kWholeScreen:
      return "say the whole screen";
    case kFullscreen:
      return "full-screen or not";
    case kScreenshot:
      return "screenshot";
  }
  return {};
}

bool ActsAt(const WindowKey& key, KeyPlace place) {
  return key.place == kBoth || key.place == place;
}

const WindowKey* WindowKeyOfPress(std::uint16_t hid_usage, bool alt, KeyPlace place) {
  // Either Enter with Alt is Alt+Enter.
  const std::uint16_t usage = hid_usage == kHidKeypadEnter ? kHidEnter : hid_usage;
  for (const WindowKey& key : kWindowKeys) {
    if (key.hid_usage != usage || !ActsAt(key, place)) continue;
    // Enter without Alt fails here and ends as nullptr. The reverse is no bar: F1 with Alt held
    // still finds the F1 row.
    if (key.with_alt && !alt) continue;
    if (!key.with_alt && usage == kHidEnter) continue;
    return &key;
  }
  return nullptr;
}

// Place is not checked, so F11 is found for the page too. The test for an empty also_named keeps
// an empty name from matching rows without a second name.
const WindowKey* WindowKeyNamed(std::string_view name) {
  for (const WindowKey& key : kWindowKeys)
    if (SameNameIgnoringCase(name, key.name) ||
        (!key.also_named.empty() && SameNameIgnoringCase(name, key.also_named)))
      return &key;
  return nullptr;
}
