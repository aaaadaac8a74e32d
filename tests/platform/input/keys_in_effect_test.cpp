// The help, the title and the window's own keys as each key set and the player's bindings leave
// them: the rows exactly, the words the same rows in order, a free Escape that a binding takes.
#include "platform/input/keys_in_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the texts that tell the player about the keys (help rows, spoken help, title, start hint)
// and which presses the window takes for itself. Bound starts from a key set's own bindings and
// adds the player's pairs through BindKey, where an empty string back means success. The help
// cases go through one loop that compares the rows exactly and then finds the same rows, in order,
// in the spoken words. Each test builds its own bindings and leaves nothing for the next.
KeyBindings Bound(KeyScheme scheme, const std::vector<std::pair<const char*, const char*>>& extra) {
  KeyBindings bindings = KeyBindingsOf(scheme);
  // Googletest's ASSERT macros need a function returning void, so a refused binding is only
  // recorded as a failure here, and the test goes on with the bindings made so far.
  for (const auto& [key, text] : extra) EXPECT_EQ(BindKey(bindings, key, text), "") << key;
  return bindings;
}

// The rows are the whole expected output, title and closing line included, with the padding
// between keys and meaning exactly as printed.
struct HelpCase {
  const char* name;
  HelpFor help;
  KeyBindings bindings;
  std::vector<std::string> rows;
};

TEST(KeysInEffectTest, HelpShowsTheKeysInEffect) {
  // The padding follows the longest key text: "Alt+Enter, F11" is 14 characters, so meanings start
  // after 16, while "Escape, Backspace" is 17 and moves them to 19. In the last case "6" gives
  // "x", so no key means right, and the shared move row splits into one row per direction. Escape,
  // bound to "5", leaves the help row for the choose row.
  const std::vector<HelpCase> cases = {
      {"pc keys in the window",
       {.place = KeyPlace::kWindow},
       KeyBindingsOf(KeyScheme::kPc),
       {"fieldmenu help", "8 2 4 6         move", "5               choose",
        "+               back, or quit", "F1, Escape      the help",
        "F2              speech on or off", "F3              say it again in full",
        "F4              say the whole screen", "Alt+Enter, F11  full-screen or not",
        "F12, Print      screenshot", "Any key closes this help"}},
      {"modern keys on the page: Escape goes back, the browser keeps F11 and F12",
       {.place = KeyPlace::kPage},
       KeyBindingsOf(KeyScheme::kModern),
       {"fieldmenu help", "arrows, 8 2 4 6    move", "Enter, Space, 5    choose",
        "Escape, Backspace  back, or quit", "+                  back, or quit",
        "F1                 the help", "F2                 speech on or off",
        "F3                 say it again in full", "F4                 say the whole screen",
        "Alt+Enter          full-screen or not", "Any key closes this help"}},
      {"a controller and the player's own bindings, one of them taking a digit",
       {.place = KeyPlace::kWindow, .controller = true},
       Bound(KeyScheme::kPc, {{"w", "8"}, {"PadX", "+"}, {"6", "x"}, {"Escape", "5"}}),
       {"fieldmenu help", "w               up", "8               up", "2               down",
        "4               left", "Escape, 5       choose", "+               back, or quit",
        "D-pad           move (the stick too)", "A               choose",
        "X, B, Back      back, or quit", "F1              the help",
        "F2              speech on or off", "F3              say it again in full",
        "F4              say the whole screen", "Alt+Enter, F11  full-screen or not",
        "F12, Print      screenshot", "Any key closes this help"}},
  };
  for (const HelpCase& each : cases) {
    SCOPED_TRACE(each.name);
    const std::vector<std::string> rows = HelpRows(each.help, each.bindings);
    EXPECT_EQ(rows, each.rows);
    for (const std::string& row : rows) EXPECT_LE(row.size(), kHelpColumns) << row;
    // Said as shown: each row's keys and meaning in order, with no full stop that a speech
    // server would split the text at.
    const std::string words = HelpWords(each.help, each.bindings);
    EXPECT_EQ(words.find(". "), std::string::npos) << words;
    std::size_t at = 0;
    for (const std::string& row : rows) {
      // Two spaces mark the end of the keys, since single ones occur inside them, as in "8 2 4 6".
      // The title and the closing line have no such gap and are looked up whole.
      const std::size_t gap = row.find("  ");
      // The padding shrinks to one space: "F1, Escape      the help" is looked up as "F1, Escape
      // the help".
      const std::string said =
          gap == std::string::npos
              ? row
              : row.substr(0, gap) + " " + row.substr(row.find_first_not_of(' ', gap));
      // Searching on from the previous match is what checks the order, because a row said too
      // early is not found.
      at = words.find(said, at);
      ASSERT_NE(at, std::string::npos) << "not said in order: " << said << " in " << words;
    }
  }
}

// Many keys for one thing go on as many rows as they need.
TEST(KeysInEffectTest, LongKeyListsWrap) {
  const KeyBindings bindings =
      Bound(KeyScheme::kModern, {{"a", "5"}, {"b", "5"}, {"c", "5"}, {"d", "5"}, {"e", "5"}});
  const std::vector<HelpRow> rows = MenuKeyRows(bindings);
  std::string chosen;
  int choose_rows = 0;
  for (const HelpRow& row : rows) {
    if (row.meaning != "choose") continue;
    ++choose_rows;
    // The 2 is the smallest gap between the keys and their meaning.
    EXPECT_LE(row.keys.size() + 2 + row.meaning.size(), kHelpColumns) << row.keys;
    // Joining the rows again shows that wrapping neither loses, repeats nor reorders a key, and
    // that no row carries the separating comma itself.
    chosen += (chosen.empty() ? "" : ", ") + row.keys;
  }
  EXPECT_EQ(choose_rows, 2);  // "Enter, Space, a", "b, c, d, e, 5"
  EXPECT_EQ(chosen, "Enter, Space, a, b, c, d, e, 5");
}

TEST(KeysInEffectTest, TitleAndStartHintSayHowToGetHelpAndLeave) {
  EXPECT_EQ(WindowTitle(KeyBindingsOf(KeyScheme::kPc)),
            "fieldmenu: 8 2 4 6 move, 5 choose, + back, F1 help");
  EXPECT_EQ(WindowTitle(KeyBindingsOf(KeyScheme::kModern)),
            "fieldmenu: arrows move, Enter choose, Escape back, F1 help");
  EXPECT_EQ(StartHint(KeyBindingsOf(KeyScheme::kPc)),
            "F1 or Escape shows the keys, + quits from the main menu");
  EXPECT_EQ(StartHint(KeyBindingsOf(KeyScheme::kModern)),
            "F1 shows the keys, Escape quits from the main menu");
  // A key bound to "+" is named in place of "+" itself.
  EXPECT_EQ(StartHint(Bound(KeyScheme::kPc, {{"q", "+"}})),
            "F1 or Escape shows the keys, q quits from the main menu");
}

TEST(KeysInEffectTest, WindowKeysOfPresses) {
  struct Press {
    std::uint16_t usage;
    bool alt;
    KeyPlace place;
    const char* key;  // nullptr for a key the program reads
  };
  for (const Press& press : std::vector<Press>{
           {0x3A, false, KeyPlace::kWindow, "F1"},
           {0x3A, true, KeyPlace::kPage, "F1"},
           {0x29, false, KeyPlace::kPage, "Escape"},
           {0x28, true, KeyPlace::kWindow, "Alt+Enter"},
           {0x58, true, KeyPlace::kWindow, "Alt+Enter"},  // the keypad's Enter
           {0x28, false, KeyPlace::kWindow, nullptr},
           {0x44, false, KeyPlace::kWindow, "F11"},
           {0x44, false, KeyPlace::kPage, nullptr},  // the browser's
           {0x46, false, KeyPlace::kWindow, "Print"},
           {0x3D, false, KeyPlace::kPage, "F4"},
           {0x3E, false, KeyPlace::kWindow, nullptr},  // F5
       }) {
    const WindowKey* key = WindowKeyOfPress(press.usage, press.alt, press.place);
    SCOPED_TRACE(press.usage);
    if (press.key == nullptr) {
      // The name is read only when the check fails, and then the pointer is not null.
      EXPECT_EQ(key, nullptr) << key->name;
    } else {
      // This has to stop the test, as the next line reads through the pointer.
      ASSERT_NE(key, nullptr);
      EXPECT_EQ(key->name, press.key);
    }
  }
  const WindowKey& escape = *WindowKeyOfPress(0x29, false, KeyPlace::kWindow);
  // Finding a window key depends on the press and the place alone; whether it acts depends on the
  // bindings too. Escape opens the help with the PC keys, but goes back with the modern ones, so
  // there the window must leave it to the program.
  EXPECT_TRUE(WindowKeyActs(escape, KeyBindingsOf(KeyScheme::kPc)));
  EXPECT_FALSE(WindowKeyActs(escape, KeyBindingsOf(KeyScheme::kModern)));
  EXPECT_TRUE(WindowKeyActs(*WindowKeyOfPress(0x3A, false, KeyPlace::kWindow),
                            KeyBindingsOf(KeyScheme::kModern)));
}

}  // namespace
