// The game state and the fixed tables every run starts from.
#include "menu/game_state.h"

EntryTable ItemTable{};
EntryTable SpellTable{};
std::int16_t CurrentMp = 0;
std::int16_t MaxMp = 0;
std::int16_t QuitRequested = 0;

namespace {

struct StartingRow {
  std::int16_t kind;
  std::int16_t amount;
  std::int16_t power;
  std::string_view name;
  std::string_view description;
};

// Items: kind 1 restores HP, 2 revives, 3 restores MP; amount is how many the party holds.
constexpr StartingRow kStartingItems[] = {
    {1, 10, -50, "Potion", "Cures 50 HP"},
    {2, 1, 0, "Revive", "Revives dead party members"},
    {3, 5, 30, "Pearl", "Restores 30 MP"},
};

// Spells: kind 1 cures HP, 2 heals a status change, 3 attacks; amount is the MP cost.
constexpr StartingRow kStartingSpells[] = {
    {1, 8, -80, "CureA", "Cures about 80 HP"},
    {2, 12, 1, "HealA", "Heals one status change"},
    {3, 20, 60, "FireA", "Level A Fire Spell"},
    {1, 15, -220, "CureB", "Cures about 220 HP"},
};

void StoreRow(EntryRecord& entry, const StartingRow& row) {
  entry.kind = row.kind;
  entry.amount = row.amount;
  entry.power = row.power;
  StoreText(entry.name, row.name);
  StoreText(entry.description, row.description);
}

}  // namespace

void FillStartingData() {
  CurrentMp = 300;
  MaxMp = 320;
  for (std::size_t i = 0; i < std::size(kStartingItems); ++i)
    StoreRow(ItemTable[i], kStartingItems[i]);
  for (std::size_t i = 0; i < std::size(kStartingSpells); ++i)
    StoreRow(SpellTable[i], kStartingSpells[i]);
}

void ResetGameState() {
  ItemTable = EntryTable{};
  SpellTable = EntryTable{};
  CurrentMp = 0;
  MaxMp = 0;
  QuitRequested = 0;
}
