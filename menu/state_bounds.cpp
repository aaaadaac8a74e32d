// The state's bounds: nothing a key does raises a count, changes a cost or the ceiling, or takes
// MP outside 0 to the ceiling.
#include "menu/state_bounds.h"

StateAtStart TakeStateAtStart() {
  return StateAtStart{Game.items, Game.spells, Game.max_mp};
}

std::string BrokenStateBound(const StateAtStart& start) {
  if (Game.max_mp != start.max_mp) return "MaxMp is " + std::to_string(Game.max_mp);
  if (Game.current_mp < 0 || Game.current_mp > Game.max_mp)
    return "CurrentMp is " + std::to_string(Game.current_mp);
  for (int row = 0; row < kTableRows; ++row) {
    const int amount = Game.items[row].amount;
    if (amount < 0 || amount > start.items[row].amount)
      return "item row " + std::to_string(row) + " holds " + std::to_string(amount);
    if (Game.spells[row].amount != start.spells[row].amount)
      return "spell row " + std::to_string(row) + " costs " +
             std::to_string(Game.spells[row].amount);
  }
  return {};
}
