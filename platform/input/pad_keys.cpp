// A press of B or Back leaves a list as "+" does: the pad's way back, where A chooses. The other
// buttons give nothing until the player binds them.
#include "platform/input/pad_keys.h"

namespace {

using enum PadControl;

constexpr PadControlEntry kControls[] = {
    {kUp, 12, "PadUp", "8"},
    {kDown, 13, "PadDown", "2"},
    {kLeft, 14, "PadLeft", "4"},
    {kRight, 15, "PadRight", "6"},
    {kSouth, 0, "PadA", "5"},
    {kEast, 1, "PadB", "+"},
    {kBack, 8, "PadBack", "+"},
    {kWest, 2, "PadX", ""},
    {kNorth, 3, "PadY", ""},
    {kLeftShoulder, 4, "PadLeftShoulder", ""},
    {kRightShoulder, 5, "PadRightShoulder", ""},
    {kStart, 9, "PadStart", ""},
    {kLeftStick, 10, "PadLeftStick", ""},
    {kRightStick, 11, "PadRightStick", ""},
    {kGuide, 16, "PadGuide", ""},
};

}  // namespace

std::span<const PadControlEntry> PadControls() {
  return kControls;
}

std::string_view PadControlText(PadControl control) {
  for (const PadControlEntry& entry : kControls)
    if (entry.control == control) return entry.text;
  return {};
}

std::optional<PadControl> PadControlOfStandardButton(int index) {
  for (const PadControlEntry& entry : kControls)
    if (entry.standard_button == index) return entry.control;
  return std::nullopt;
}
