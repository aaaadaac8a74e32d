// The wording of every announcement. A name is its field without the blanks or zero bytes that
// pad it; a slot whose name is all padding is "empty". Brief words give the entry and only as much
// of its place as tells a move from a wrap or a change of column; full words give the place whole.
#include "menu/announcements.h"

#include <initializer_list>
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

// The parts that are not empty, with commas between them.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ", ";
    text += part;
  }
  return text;
}

std::string SideWords(const PointerPlace& place) {
  return place.column == 1 ? "left column" : "right column";
}

std::string RowOfRows(const PointerPlace& place) {
  return "row " + std::to_string(place.row) + " of " + std::to_string(place.rows);
}

CueKind CueOf(WhyTold why) {
  const bool wrapped =
      why == WhyTold::kWrapToTop || why == WhyTold::kWrapToBottom || why == WhyTold::kColumnWrap;
  return wrapped ? CueKind::kWrap : CueKind::kNone;
}

// What a move did besides landing, at both levels: "wrapped to the bottom", "right column".
std::string MoveWords(const PointerPlace& place, WhyTold why) {
  switch (why) {
    case WhyTold::kWrapToTop:
      return "wrapped to the top";
    case WhyTold::kWrapToBottom:
      return "wrapped to the bottom";
    case WhyTold::kColumnMove:
      return SideWords(place);
    case WhyTold::kColumnWrap:
      return "wrapped to the " + SideWords(place);
    default:
      return {};
  }
}

// A list's entry: `what` is its name and figures. On opening and when asked the place is told
// whole at both levels; a move tells the row alone in brief, and in full the column too where the
// move did not already say it.
Announcement ListEntryWords(const std::string& list_name, const std::string& what,
                            const EntryRecord& entry, const PointerPlace& place, WhyTold why) {
  const std::string description = Trimmed(entry.description);
  const std::string whole_place = Joined({RowOfRows(place), SideWords(place)});
  if (why == WhyTold::kOpened) {
    const std::string brief = Joined({list_name, what, whole_place});
    return {brief, Joined({brief, description})};
  }
  if (why == WhyTold::kAsked)
    return {Joined({list_name, what, whole_place, description, MpWords()}), {}};
  const std::string moved = MoveWords(place, why);
  const bool column_said = why == WhyTold::kColumnMove || why == WhyTold::kColumnWrap;
  return {Joined({what, moved, "row " + std::to_string(place.row)}),
          Joined({what, moved, column_said ? RowOfRows(place) : whole_place, description}),
          CueOf(why), place};
}

std::string EntryFigures(const EntryRecord& entry, std::string_view unit) {
  if (IsEmptySlot(entry) && entry.amount == 0) return "empty";
  return NameOf(entry) + ", " + std::to_string(entry.amount) + std::string(unit);
}

}  // namespace

bool IsEmptySlot(const EntryRecord& entry) {
  return Trimmed(entry.name).empty();
}

// Reads Game at the moment of the call, so a caller must change MP before wording it.
std::string MpWords() {
  return "MP " + std::to_string(Game.current_mp) + " of " + std::to_string(Game.max_mp);
}

Announcement MainMenuWords(std::string_view label, const PointerPlace& place, WhyTold why) {
  const std::string name(label);
  const std::string of = std::to_string(place.row) + " of " + std::to_string(place.rows);
  if (why == WhyTold::kOpened) return {"Main menu, " + name, Joined({"Main menu, " + name, of})};
  if (why == WhyTold::kAsked) return {Joined({"Main menu, " + name, of, MpWords()}), {}};
  const std::string brief = Joined({name, MoveWords(place, why)});
  return {brief, Joined({brief, of}), CueOf(why), place};
}

std::string NothingHappened(std::string_view label) {
  return std::string(label) + ", nothing happened";
}

Announcement Goodbye() {
  return {"Quit, goodbye", {}};
}

Announcement ItemWords(const EntryRecord& item, const PointerPlace& place, WhyTold why) {
  return ListEntryWords("Item list", EntryFigures(item, ""), item, place, why);
}

Announcement SpellWords(const EntryRecord& spell, const PointerPlace& place, WhyTold why) {
  std::string what = EntryFigures(spell, " MP");
  if (spell.kind == kSpellAttacks)
    what += ", cannot be cast";
  else if (spell.amount > Game.current_mp)
    what += ", not enough MP";
  const std::string list_name = why == WhyTold::kOpened ? "Magic list, " + MpWords() : "Magic list";
  Announcement words = ListEntryWords(list_name, what, spell, place, why);
  // The magic list's full words carry MP on every move, as its window shows it beside the entry.
  if (why != WhyTold::kOpened && why != WhyTold::kAsked) words.full += ", " + MpWords();
  return words;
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
  if (IsEmptySlot(item)) return {"cannot use, empty slot", {}, CueKind::kRefusal};
  return {"cannot use " + NameOf(item) + ", none left", {}, CueKind::kRefusal};
}

Announcement SpellCast(const EntryRecord& spell) {
  return {NameOf(spell) + " cast, " + MpWords(), {}};
}

Announcement SpellRefused(const EntryRecord& spell) {
  if (IsEmptySlot(spell)) return {"cannot cast, empty slot", {}, CueKind::kRefusal};
  if (spell.kind == kSpellAttacks)
    return {"cannot cast " + NameOf(spell) + ", not from the menu", {}, CueKind::kRefusal};
  return {"cannot cast " + NameOf(spell) + ", not enough MP, " + MpWords(), {}, CueKind::kRefusal};
}
