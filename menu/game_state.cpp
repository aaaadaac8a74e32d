// The game state and the fixed tables every run starts from.
#include "menu/game_state.h"

GameState Game{};

namespace {

struct StartingRow {
  std::int16_t kind;
  std::int16_t amount;
  std::int16_t power;
  std::string_view name;
  std::string_view description;
};

// Items: amount is how many the party holds; a negative power heals HP.
constexpr StartingRow kStartingItems[] = {
    {kItemRestoresHp, 10, -50, "Potion", "Cures 50 HP"},
    {kItemRevives, 1, 0, "Revive", "Revives dead party members"},
    {kItemRestoresMp, 5, 30, "Pearl", "Restores 30 MP"},
};

// Spells: amount is the MP cost of one cast.
constexpr StartingRow kStartingSpells[] = {
    {kSpellCuresHp, 8, -80, "CureA", "Cures about 80 HP"},
    {kSpellHealsStatus, 12, 1, "HealA", "Heals one status change"},
    {kSpellAttacks, 20, 60, "FireA", "Level A Fire Spell"},
    {kSpellCuresHp, 15, -220, "CureB", "Cures about 220 HP"},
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
  Game.current_mp = 300;
  Game.max_mp = 320;
  for (std::size_t i = 0; i < std::size(kStartingItems); ++i)
    StoreRow(Game.items[i], kStartingItems[i]);
  for (std::size_t i = 0; i < std::size(kStartingSpells); ++i)
    StoreRow(Game.spells[i], kStartingSpells[i]);
}

void ResetGameState() {
  Game = GameState{};
}
