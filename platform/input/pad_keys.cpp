// A press of B or Back leaves a list as "+" does: the pad's way back, where A chooses.
#include "platform/input/pad_keys.h"

namespace {

struct ControlText {
  PadControl control;
  std::string_view text;
};

constexpr ControlText kControlTexts[] = {
    {PadControl::kUp, "8"},    {PadControl::kDown, "2"},  {PadControl::kLeft, "4"},
    {PadControl::kRight, "6"}, {PadControl::kSouth, "5"}, {PadControl::kEast, "+"},
    {PadControl::kBack, "+"},
};

struct StandardButton {
  int index;
  PadControl control;
};

constexpr StandardButton kStandardButtons[] = {
    {0, PadControl::kSouth},  {1, PadControl::kEast},  {8, PadControl::kBack},
    {12, PadControl::kUp},    {13, PadControl::kDown}, {14, PadControl::kLeft},
    {15, PadControl::kRight},
};

}  // namespace

std::string_view PadControlText(PadControl control) {
  for (const ControlText& entry : kControlTexts)
    if (entry.control == control) return entry.text;
  return {};
}

std::optional<PadControl> PadControlOfStandardButton(int index) {
  for (const StandardButton& button : kStandardButtons)
    if (button.index == index) return button.control;
  return std::nullopt;
}
