// The wording of every announcement. A name is its field without the blanks or zero bytes that
// pad it; a slot whose name is all padding is "empty".
#include "menu/announcements.h"

#include <string>

namespace {

// Works on a copy, so the fixed-width field keeps its padding; an all-padding field comes out as
// an empty string.
template <std::size_t N>
std::string Trimmed(const std::array<char, N>& field) {
  std::string text(FieldText(field));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) text.erase(0, 1);
  // A zero byte left between characters would end the text early for a reader that takes it as a C
  // string.
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

std::string NameOf(const EntryRecord& entry) {
  const std::string name = Trimmed(entry.name);
  return name.empty() ? "empty" : name;
}

// Only the name decides, so an unnamed row still counts as empty when its amount is not 0.
bool IsEmpty(const EntryRecord& entry) {
  return Trimmed(entry.name).empty();
}

// The description after `brief`, when there is one.
std::string WithDescription(std::string brief, const EntryRecord& entry) {
  const std::string description = Trimmed(entry.description);
  if (!description.empty()) brief += ", " + description;
  return brief;
}

}  // namespace

// Reads Game at the moment of the call, so a caller must change MP before wording it.
std::string MpWords() {
  return "MP " + std::to_string(Game.current_mp) + " of " + std::to_string(Game.max_mp);
}

Announcement MainMenuShown(std::string_view label) {
  return {"Main menu, " + std::string(label), {}};
}

Announcement MainMenuEntry(std::string_view label) {
  return {std::string(label), {}};
}

Announcement ItemListOpened() {
  return {"Item list", {}};
}

Announcement MagicListOpened() {
  return {"Magic list, " + MpWords(), {}};
}

Announcement ItemEntry(const EntryRecord& item) {
  std::string brief = NameOf(item);
  // An unnamed slot holding 0 is just "empty", but one holding 3 gives "empty, 3".
  if (!IsEmpty(item) || item.amount != 0) brief += ", " + std::to_string(item.amount);
  return {brief, WithDescription(brief, item)};
}

Announcement SpellEntry(const EntryRecord& spell) {
  std::string brief = NameOf(spell);
  if (!IsEmpty(spell) || spell.amount != 0) brief += ", " + std::to_string(spell.amount) + " MP";
  // The kind is tested before the cost, so an attack spell never also gets "not enough MP".
  if (spell.kind == kSpellAttacks)
    brief += ", cannot be cast";
  else if (spell.amount > Game.current_mp)
    brief += ", not enough MP";
  return {brief, WithDescription(brief, spell) + ", " + MpWords()};
}

Announcement ItemUsed(const EntryRecord& item, bool spent) {
  const std::string name = NameOf(item);
  if (!spent) return {name + " kept, MP is full", {}};
  std::string text = name + " used, " + std::to_string(item.amount) + " left";
  // A Pearl used at MP 300 of 320 would reach 330, but RestoreMp caps it, so this says "MP 320 of
  // 320".
  if (item.kind == kItemRestoresMp) text += ", " + MpWords();
  return {text, {}};
}

Announcement ItemRefused(const EntryRecord& item) {
  // Tested first, or an unnamed slot would be worded "no empty left".
  if (IsEmpty(item)) return {"cannot use, empty slot", {}};
  return {"cannot use, no " + NameOf(item) + " left", {}};
}

Announcement SpellCast(const EntryRecord& spell) {
  return {NameOf(spell) + " cast, " + MpWords(), {}};
}

// Any kind but an attack is put down to MP, so call this only for those two refusals.
Announcement SpellRefused(const EntryRecord& spell) {
  if (spell.kind == kSpellAttacks) return {"cannot cast " + NameOf(spell) + " from the menu", {}};
  return {"cannot cast " + NameOf(spell) + ", not enough MP, " + MpWords(), {}};
}
