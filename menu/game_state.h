// The game state: the item and spell tables, the party's MP and the quit flag, with the fixed
// starting data every run begins from.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kNameWidth = 8;
inline constexpr int kDescriptionWidth = 30;
inline constexpr int kTableRows = 41;

// What an entry's kind means, per table. Only the third kind of each changes what the menus do:
// an item that restores MP, and an attack spell, which cannot be cast from the menu.
inline constexpr std::int16_t kItemRestoresHp = 1;
inline constexpr std::int16_t kItemRevives = 2;
inline constexpr std::int16_t kItemRestoresMp = 3;
inline constexpr std::int16_t kSpellCuresHp = 1;
inline constexpr std::int16_t kSpellHealsStatus = 2;
inline constexpr std::int16_t kSpellAttacks = 3;

// A row of either table; a row never stored into holds zeros and zero bytes.
struct EntryRecord {
  std::int16_t kind = 0;
  std::int16_t amount = 0;
  std::int16_t power = 0;
  std::array<char, kNameWidth> name{};
  std::array<char, kDescriptionWidth> description{};
};

using EntryTable = std::array<EntryRecord, kTableRows>;

// The whole game state, in one place so a run starts from one reset: both tables, the party's MP
// and its ceiling, and the flag that ends the run after the current menu pass.
struct GameState {
  EntryTable items{};
  EntryTable spells{};
  std::int16_t current_mp = 0;
  std::int16_t max_mp = 0;
  std::int16_t quit_requested = 0;
};

extern GameState Game;

// Stores a text into a fixed-width field, padded on the right with blanks.
template <std::size_t N>
void StoreText(std::array<char, N>& field, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) field[i] = i < text.size() ? text[i] : ' ';
}

template <std::size_t N>
std::string_view FieldText(const std::array<char, N>& field) {
  return std::string_view(field.data(), N);
}

// MP 300 of 320 and the starting rows of both tables, each row's numbers, then name, then
// description.
void FillStartingData();

// Back to the state before start-up: every row empty, MP 0, no quit requested.
void ResetGameState();
