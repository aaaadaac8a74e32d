// The state's bounds: nothing a key does raises a count, changes a cost or the ceiling, or takes
// MP outside 0 to the ceiling.
#include "menu/state_bounds.h"

StateAtStart TakeStateAtStart() {
  return StateAtStart{ItemTable, SpellTable, MaxMp};
}

std::string BrokenStateBound(const StateAtStart& start) {
  if (MaxMp != start.max_mp) return "MaxMp is " + std::to_string(MaxMp);
  if (CurrentMp < 0 || CurrentMp > MaxMp) return "CurrentMp is " + std::to_string(CurrentMp);
  for (int row = 0; row < kTableRows; ++row) {
    const int amount = ItemTable[row].amount;
    if (amount < 0 || amount > start.items[row].amount)
      return "item row " + std::to_string(row) + " holds " + std::to_string(amount);
    if (SpellTable[row].amount != start.spells[row].amount)
      return "spell row " + std::to_string(row) + " costs " +
             std::to_string(SpellTable[row].amount);
  }
  return {};
}
