// The menus read only the texts 8 2 4 6 5 and +; the keys giving them are the PC's own keys
// unless a binding takes them, plus every key bound to one of those texts.
#include "platform/input/keys_in_effect.h"

#include <algorithm>
#include <array>

namespace {

using enum PcKey;

struct MenuText {
  char text;
  std::string_view meaning;
};

constexpr MenuText kDirections[] = {{'8', "up"}, {'2', "down"}, {'4', "left"}, {'6', "right"}};
constexpr std::string_view kMove = "move";
constexpr std::string_view kChoose = "choose";
constexpr std::string_view kBack = "back, or quit";
constexpr std::string_view kHeading = "fieldmenu help";
constexpr std::string_view kWayOut = "Any key closes this help";
constexpr std::size_t kKeysGap = 2;
// The keys' column is at most this wide, so that the longest meaning still fits beside it.
constexpr std::size_t kKeysWidth = 17;

// A set of four keys shown as one name when each gives its direction.
struct KeyFamily {
  std::array<BoundKey, 4> keys;  // up, down, left, right
  std::string_view name;
  std::string_view meaning;  // the first family's for them all
};

const KeyFamily kKeyboardFamilies[] = {
    {{BoundKey{kUp}, BoundKey{kDown}, BoundKey{kLeft}, BoundKey{kRight}}, "arrows", kMove},
    {{BoundKey{kCharacter, '8'}, BoundKey{kCharacter, '2'}, BoundKey{kCharacter, '4'},
      BoundKey{kCharacter, '6'}},
     "8 2 4 6",
     kMove},
};

BoundKey PadKey(PadControl control) {
  return BoundKey{kUnknown, 0, true, control};
}

const KeyFamily kPadFamilies[] = {
    {{PadKey(PadControl::kUp), PadKey(PadControl::kDown), PadKey(PadControl::kLeft),
      PadKey(PadControl::kRight)},
     "D-pad",
     "move (the stick too)"},
};

// A key and the text it gives now.
struct GivenText {
  BoundKey key;
  char text;
};

// Every key that gives a menu text, bound keys in the order they were first bound, then the
// unbound keys that give one of their own: the character keys, and the controller's controls.
std::vector<GivenText> KeysGivingMenuTexts(const KeyBindings& bindings, bool pad) {
  std::vector<GivenText> given;
  const auto add = [&](const BoundKey& key, char text) {
    const bool seen = std::any_of(given.begin(), given.end(),
                                  [&](const GivenText& other) { return other.key == key; });
    if (!seen && std::string_view("824656+").find(text) != std::string_view::npos)
      given.push_back({key, text});
  };
  for (const KeyBinding& binding : bindings.bindings)
    if (binding.key.on_pad == pad) add(binding.key, BindingOf(bindings, binding.key)->at(0));
  const auto add_own = [&](const BoundKey& key, char text) {
    if (BindingOf(bindings, key) == nullptr) add(key, text);
  };
  if (pad) {
    for (const PadControlEntry& control : PadControls())
      if (!control.text.empty()) add_own(PadKey(control.control), control.text[0]);
  } else {
    for (const char own : std::string_view("82465+")) add_own(BoundKey{kCharacter, own}, own);
  }
  return given;
}

std::string ShownName(const BoundKey& key) {
  if (key == BoundKey{kKeypadEnter}) return "Enter";
  const std::string name = BoundKeyName(key);
  return key.on_pad && name.starts_with("Pad") ? name.substr(3) : name;
}

bool Gives(const std::vector<GivenText>& given, const BoundKey& key, char text) {
  return std::any_of(given.begin(), given.end(),
                     [&](const GivenText& each) { return each.key == key && each.text == text; });
}

// Keys parted by ", ", each name once (both Enters are "Enter"), as many rows as they need.
void AddRow(std::vector<HelpRow>& rows, const std::vector<std::string>& names,
            std::string_view meaning) {
  const std::size_t room = std::min(kKeysWidth, kHelpColumns - kKeysGap - meaning.size());
  std::vector<std::string> shown;
  for (const std::string& name : names)
    if (std::find(shown.begin(), shown.end(), name) == shown.end()) shown.push_back(name);
  HelpRow row{"", std::string(meaning)};
  for (const std::string& name : shown) {
    if (!row.keys.empty() && row.keys.size() + 2 + name.size() > room) {
      rows.push_back(row);
      row.keys.clear();
    }
    row.keys += (row.keys.empty() ? "" : ", ") + name;
  }
  if (!row.keys.empty()) rows.push_back(row);
}

std::vector<HelpRow> RowsOf(const KeyBindings& bindings, bool pad,
                            std::span<const KeyFamily> families) {
  std::vector<GivenText> given = KeysGivingMenuTexts(bindings, pad);
  std::vector<HelpRow> rows;
  std::vector<std::string> whole_families;
  for (const KeyFamily& family : families) {
    bool whole = true;
    for (std::size_t i = 0; i < 4; ++i)
      whole = whole && Gives(given, family.keys[i], kDirections[i].text);
    if (!whole) continue;
    whole_families.emplace_back(family.name);
    std::erase_if(given, [&](const GivenText& each) {
      return std::find(family.keys.begin(), family.keys.end(), each.key) != family.keys.end();
    });
  }
  AddRow(rows, whole_families, families.front().meaning);
  for (const MenuText& direction : kDirections)
    for (const GivenText& each : given)
      if (each.text == direction.text) AddRow(rows, {ShownName(each.key)}, direction.meaning);
  for (const auto& [text, meaning] : {std::pair{'5', kChoose}, std::pair{'+', kBack}}) {
    std::vector<std::string> names;
    for (const GivenText& each : given)
      if (each.text == text) names.push_back(ShownName(each.key));
    AddRow(rows, names, meaning);
  }
  return rows;
}

std::string RowText(const HelpRow& row, std::size_t keys_column) {
  std::string text = row.keys;
  text.resize(std::max(keys_column, row.keys.size() + kKeysGap), ' ');
  return text + row.meaning;
}

std::vector<HelpRow> HelpControls(const HelpFor& help, const KeyBindings& bindings) {
  std::vector<HelpRow> rows = MenuKeyRows(bindings);
  if (help.controller)
    for (HelpRow& row : PadRows(bindings)) rows.push_back(std::move(row));
  for (HelpRow& row : WindowKeyRows(help.place, bindings)) rows.push_back(std::move(row));
  return rows;
}

std::string FirstKey(const std::vector<HelpRow>& rows, std::string_view meaning) {
  for (const HelpRow& row : rows)
    if (row.meaning == meaning) return row.keys.substr(0, row.keys.find(", "));
  return {};
}

}  // namespace

bool WindowKeyActs(const WindowKey& key, const KeyBindings& bindings) {
  return key.free_key == kUnknown || BindingOf(bindings, BoundKey{key.free_key}) == nullptr;
}

std::string WindowActionKeys(WindowAction action, KeyPlace place, const KeyBindings& bindings) {
  std::string names;
  for (const WindowKey& key : WindowKeys())
    if (key.action == action && ActsAt(key, place) && WindowKeyActs(key, bindings))
      names += (names.empty() ? "" : ", ") + std::string(key.name);
  return names;
}

std::vector<HelpRow> MenuKeyRows(const KeyBindings& bindings) {
  return RowsOf(bindings, false, kKeyboardFamilies);
}

std::vector<HelpRow> PadRows(const KeyBindings& bindings) {
  return RowsOf(bindings, true, kPadFamilies);
}

std::vector<HelpRow> WindowKeyRows(KeyPlace place, const KeyBindings& bindings) {
  std::vector<HelpRow> rows;
  std::vector<WindowAction> done;
  for (const WindowKey& key : WindowKeys()) {
    if (std::find(done.begin(), done.end(), key.action) != done.end()) continue;
    const std::string names = WindowActionKeys(key.action, place, bindings);
    if (names.empty()) continue;
    done.push_back(key.action);
    rows.push_back({names, std::string(WindowActionMeaning(key.action))});
  }
  return rows;
}

std::vector<std::string> HelpRows(const HelpFor& help, const KeyBindings& bindings) {
  const std::vector<HelpRow> controls = HelpControls(help, bindings);
  std::size_t keys_column = 0;
  for (const HelpRow& row : controls)
    keys_column = std::max(keys_column, row.keys.size() + kKeysGap);
  std::vector<std::string> rows = {std::string(kHeading)};
  for (const HelpRow& row : controls) rows.push_back(RowText(row, keys_column));
  rows.emplace_back(kWayOut);
  return rows;
}

std::string HelpWords(const HelpFor& help, const KeyBindings& bindings) {
  std::string words(kHeading);
  for (const HelpRow& row : HelpControls(help, bindings))
    words.append(", ").append(row.keys).append(" ").append(row.meaning);
  return words.append(", ").append(kWayOut);
}

std::string StartHint(const KeyBindings& bindings) {
  std::string help = WindowActionKeys(WindowAction::kHelp, KeyPlace::kWindow, bindings);
  if (const std::size_t second = help.find(", "); second != std::string::npos)
    help = help.substr(0, second) + " or " + help.substr(second + 2, help.find(", ", second + 2));
  return help + " shows the keys, " + FirstKey(MenuKeyRows(bindings), kBack) +
         " quits from the main menu";
}

std::string WindowTitle(const KeyBindings& bindings) {
  const std::vector<HelpRow> rows = MenuKeyRows(bindings);
  std::string title = "fieldmenu: ";
  for (const std::string_view meaning : {kMove, kChoose, kBack}) {
    const std::string keys = FirstKey(rows, meaning);
    if (!keys.empty())
      title += keys + " " + std::string(meaning == kBack ? "back" : meaning) + ", ";
  }
  const std::string help = WindowActionKeys(WindowAction::kHelp, KeyPlace::kWindow, bindings);
  return title + help.substr(0, help.find(", ")) + " help";
}
