// Where the PC's keys sit among the USB HID keyboard usages (page 0x07): one row per key the PC
// keyboard has, so a host that reports key positions as usages needs no key table of its own.
#include <cstdint>
#include <string_view>

#include "platform/input/pc_keys.h"

namespace {

struct UsageKey {
  std::uint16_t usage;
  PcKey key;
  std::uint8_t scan_code;  // set-1, for the character keys only
};

using enum PcKey;

// Usages not listed are keys the PC lacks. The character keys' scan codes are those of the same
// physical key on a PC, whatever the layout prints on it.
constexpr UsageKey kUsageKeys[] = {
    {0x04, kCharacter, 30},  // A
    {0x05, kCharacter, 48},  // B
    {0x06, kCharacter, 46},  // C
    {0x07, kCharacter, 32},  // D
    {0x08, kCharacter, 18},  // E
    {0x09, kCharacter, 33},  // F
    {0x0A, kCharacter, 34},  // G
    {0x0B, kCharacter, 35},  // H
    {0x0C, kCharacter, 23},  // I
    {0x0D, kCharacter, 36},  // J
    {0x0E, kCharacter, 37},  // K
    {0x0F, kCharacter, 38},  // L
    {0x10, kCharacter, 50},  // M
    {0x11, kCharacter, 49},  // N
    {0x12, kCharacter, 24},  // O
    {0x13, kCharacter, 25},  // P
    {0x14, kCharacter, 16},  // Q
    {0x15, kCharacter, 19},  // R
    {0x16, kCharacter, 31},  // S
    {0x17, kCharacter, 20},  // T
    {0x18, kCharacter, 22},  // U
    {0x19, kCharacter, 47},  // V
    {0x1A, kCharacter, 17},  // W
    {0x1B, kCharacter, 45},  // X
    {0x1C, kCharacter, 21},  // Y
    {0x1D, kCharacter, 44},  // Z
    {0x1E, kCharacter, 2},   // 1
    {0x1F, kCharacter, 3},   // 2
    {0x20, kCharacter, 4},   // 3
    {0x21, kCharacter, 5},   // 4
    {0x22, kCharacter, 6},   // 5
    {0x23, kCharacter, 7},   // 6
    {0x24, kCharacter, 8},   // 7
    {0x25, kCharacter, 9},   // 8
    {0x26, kCharacter, 10},  // 9
    {0x27, kCharacter, 11},  // 0
    {0x28, kEnter, 0},
    {0x29, kEscape, 0},
    {0x2A, kBackspace, 0},
    {0x2B, kTab, 0},
    {0x2C, kCharacter, 57},  // space
    {0x2D, kCharacter, 12},  // -
    {0x2E, kCharacter, 13},  // =
    {0x2F, kCharacter, 26},  // [
    {0x30, kCharacter, 27},  // ]
    {0x31, kCharacter, 43},  // backslash
    {0x32, kCharacter, 43},  // the key left of Enter on ISO boards: the PC's backslash key
    {0x33, kCharacter, 39},  // ;
    {0x34, kCharacter, 40},  // '
    {0x35, kCharacter, 41},  // `
    {0x36, kCharacter, 51},  // ,
    {0x37, kCharacter, 52},  // .
    {0x38, kCharacter, 53},  // /
    {0x39, kModifier, 0},    // Caps Lock
    {0x3A, kF1, 0},
    {0x3B, kF2, 0},
    {0x3C, kF3, 0},
    {0x3D, kF4, 0},
    {0x3E, kF5, 0},
    {0x3F, kF6, 0},
    {0x40, kF7, 0},
    {0x41, kF8, 0},
    {0x42, kF9, 0},
    {0x43, kF10, 0},
    {0x44, kF11, 0},
    {0x45, kF12, 0},
    {0x47, kModifier, 0},  // Scroll Lock
    {0x48, kPause, 0},
    {0x49, kInsert, 0},
    {0x4A, kHome, 0},
    {0x4B, kPageUp, 0},
    {0x4C, kDelete, 0},
    {0x4D, kEnd, 0},
    {0x4E, kPageDown, 0},
    {0x4F, kRight, 0},
    {0x50, kLeft, 0},
    {0x51, kDown, 0},
    {0x52, kUp, 0},
    {0x53, kModifier, 0},  // Num Lock
    {0x54, kKeypadDivide, 0},
    {0x55, kKeypadMultiply, 0},
    {0x56, kKeypadMinus, 0},
    {0x57, kKeypadPlus, 0},
    {0x58, kKeypadEnter, 0},
    {0x59, kKeypad1, 0},
    {0x5A, kKeypad2, 0},
    {0x5B, kKeypad3, 0},
    {0x5C, kKeypad4, 0},
    {0x5D, kKeypad5, 0},
    {0x5E, kKeypad6, 0},
    {0x5F, kKeypad7, 0},
    {0x60, kKeypad8, 0},
    {0x61, kKeypad9, 0},
    {0x62, kKeypad0, 0},
    {0x63, kKeypadPeriod, 0},
    {0x64, kCharacter, 86},  // the extra key beside left Shift on ISO boards
    {0xE0, kModifier, 0},    // left Ctrl
    {0xE1, kModifier, 0},    // left Shift
    {0xE2, kModifier, 0},    // left Alt
    {0xE3, kModifier, 0},    // left GUI (Windows)
    {0xE4, kModifier, 0},    // right Ctrl
    {0xE5, kModifier, 0},    // right Shift
    {kHidUsageRightAlt, kModifier, 0},
    {0xE7, kModifier, 0},  // right GUI
};

const UsageKey* FindUsage(std::uint16_t usage) {
  for (const UsageKey& row : kUsageKeys)
    if (row.usage == usage) return &row;
  return nullptr;
}

// Characters from DEL up are no layout character the PC's Ctrl and Shift rules know.
constexpr char32_t kFirstNonAscii = 0x7F;

}  // namespace

PcKey PcKeyOfHidUsage(std::uint16_t usage) {
  const UsageKey* row = FindUsage(usage);
  return row != nullptr ? row->key : kUnknown;
}

std::uint8_t PcScanCodeOfHidUsage(std::uint16_t usage) {
  const UsageKey* row = FindUsage(usage);
  return row != nullptr ? row->scan_code : 0;
}

PcKeyEvent PcKeyEventOfHidUsage(std::uint16_t usage, char32_t layout_character,
                                const HeldModifiers& held, std::string_view text) {
  PcKeyEvent event;
  event.key = PcKeyOfHidUsage(usage);
  event.scan_code = PcScanCodeOfHidUsage(usage);
  if (layout_character > 0 && layout_character < kFirstNonAscii)
    event.layout_char = static_cast<char>(layout_character);
  event.shift = held.shift;
  event.ctrl = held.ctrl;
  event.alt = held.left_alt;
  event.altgr = held.right_alt && !held.left_alt;
  event.text = text;
  return event;
}
