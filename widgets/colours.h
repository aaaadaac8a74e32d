// The palette indices the menus and widgets draw with, named by the role each colour plays.
#pragma once

inline constexpr int kBackgroundColour = 33;  // window interiors and the background; also erases
inline constexpr int kInnerRingColour = 34;   // the frame's rings run 34 (inside) to 38 (outside)
inline constexpr int kOuterRingColour = 38;
inline constexpr int kTextColour = 15;
inline constexpr int kShadowColour = 19;
inline constexpr int kCountColour = 14;    // item counts and spell costs
inline constexpr int kUnusableColour = 7;  // spells that cannot be cast from the menu
inline constexpr int kPointerOutlineColour = 40;
inline constexpr int kPointerFillColour = 42;
inline constexpr int kNoShadow = -1;
inline constexpr int kSolidStyle = -1;
