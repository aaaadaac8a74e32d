// What the menu says, read from fieldmenu-replay's --narration transcript of real key bytes: the
// wording of every kind of announcement at both levels, the key that caused each, and that the
// transcript changes nothing else the replay writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";

class NarrationTest : public testing::Test {
 protected:
  void SetUp() override { fs::copy_file(kShippedFont, dir_ / "scr13.fnt"); }

  ChildRun Replay(std::vector<std::string> args, const std::string& keys) {
    args.insert(args.begin(), kReplay);
    const ChildRun run = RunChild({.argv = args,
                                   .directory = dir_.path(),
                                   .input = ChildInput::kFile,
                                   .input_bytes = keys,
                                   .collect_errors = true});
    EXPECT_NE(run.status, kChildCannotExec) << "could not run " << kReplay;
    return run;
  }

  // The transcript of `keys` with the extra arguments, one line an element.
  std::vector<std::string> Transcript(const std::string& keys,
                                      std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--narration", "said.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("out.png");
    const ChildRun run = Replay(args, keys);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> lines;
    const std::string text = ReadFile(dir_ / "said.txt");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the transcript's last line has no line break";
    return lines;
  }

  ScratchDir dir_;
};

using Lines = std::vector<std::string>;

// The main menu: its name when drawn afresh, each entry the pointer lands on, a wrap told as one
// in both directions, a key that moves nothing saying nothing, and a choice of SP saying that
// nothing happened with the menu drawn afresh.
TEST_F(NarrationTest, MainMenuSaysWhereThePointerLands) {
  EXPECT_EQ(Transcript("8x2225\n+"), (Lines{
                                         "start\tMain menu, Items",
                                         "8\tQuit, wrapped to the bottom",
                                         "2\tItems, wrapped to the top",
                                         "2\tMagic",
                                         "2\tSP",
                                         "5\tSP, nothing happened, Main menu, Items",
                                         "+\tQuit, goodbye",
                                     }));
  EXPECT_EQ(Transcript("8222", {"--speech=full"}), (Lines{
                                                       "start\tMain menu, Items, 1 of 6",
                                                       "8\tQuit, wrapped to the bottom, 6 of 6",
                                                       "2\tItems, wrapped to the top, 1 of 6",
                                                       "2\tMagic, 2 of 6",
                                                       "2\tSP, 3 of 6",
                                                   }));
}

// Every main-menu choice says what it did, each in words no move says; the lists name the entry
// the pointer starts on, which "5" would use.
TEST_F(NarrationTest, EveryMainMenuChoiceSaysWhatItDid) {
  const struct {
    std::string keys;
    std::string said;
  } cases[] = {
      {"5", "5\tItem list, Potion, 10, row 1 of 16, left column"},
      {"25", "5\tMagic list, MP 300 of 320, CureA, 8 MP, row 1 of 14, left column"},
      {"225", "5\tSP, nothing happened, Main menu, Items"},
      {"2225", "5\tBP, nothing happened, Main menu, Items"},
      {"22225", "5\tSave, nothing happened, Main menu, Items"},
      {"85", "5\tQuit, goodbye"},
      {"+", "+\tQuit, goodbye"},
  };
  for (const auto& c : cases) {
    const Lines lines = Transcript(c.keys);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.said) << c.keys;
  }
}

// The item list, brief and full: the list named on opening with the entry under the pointer, each
// entry with its count and row (the column and description only in full), an empty slot in the
// other column, a use, an MP item spent and then kept at full MP, and the burst over an empty slot.
TEST_F(NarrationTest, ItemListTellsEntriesAndUses) {
  const std::string keys = "5225565+";
  EXPECT_EQ(Transcript(keys), (Lines{
                                  "start\tMain menu, Items",
                                  "5\tItem list, Potion, 10, row 1 of 16, left column",
                                  "2\tRevive, 1, row 2",
                                  "2\tPearl, 5, row 3",
                                  "5\tPearl used, 4 left, MP 320 of 320",
                                  "5\tPearl kept, MP is full",
                                  "6\tempty, right column, row 3",
                                  "5\tcannot use, empty slot",
                                  "+\tMain menu, Items",
                              }));
  EXPECT_EQ(Transcript(keys, {"--speech=full"}),
            (Lines{
                "start\tMain menu, Items, 1 of 6",
                "5\tItem list, Potion, 10, row 1 of 16, left column, Cures 50 HP",
                "2\tRevive, 1, row 2 of 16, left column, Revives dead party members",
                "2\tPearl, 5, row 3 of 16, left column, Restores 30 MP",
                "5\tPearl used, 4 left, MP 320 of 320",
                "5\tPearl kept, MP is full",
                "6\tempty, right column, row 3 of 16",
                "5\tcannot use, empty slot",
                "+\tMain menu, Items, 1 of 6",
            }));
}

// A wrap and a change of column each sound unlike a plain move, in both directions, and a key that
// moves nothing (even the first, which shows the pointer) says nothing: the opening named it.
TEST_F(NarrationTest, WrapsAndColumnChangesAreTold) {
  EXPECT_EQ(Transcript(std::string("5\r8\\2 64\0", 10) + "4+"),
            (Lines{
                "start\tMain menu, Items",
                "5\tItem list, Potion, 10, row 1 of 16, left column",
                "8\tempty, wrapped to the bottom, row 16",
                "2\tPotion, 10, wrapped to the top, row 1",
                "6\tempty, right column, row 1",
                "4\tPotion, 10, left column, row 1",
                "4\tempty, wrapped to the right column, row 1",
                "+\tMain menu, Items",
            }));
  const Lines full = Transcript("586+", {"--speech=full"});
  ASSERT_EQ(full.size(), 5u);
  EXPECT_EQ(full[2], "8\tempty, wrapped to the bottom, row 16 of 16, left column");
  EXPECT_EQ(full[3], "6\tempty, right column, row 16 of 16");
}

// Using up all of an item: the count after each use, then the refusal with its reason.
TEST_F(NarrationTest, LastItemUsedThenRefused) {
  const Lines lines = Transcript("5255++");
  EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), (Lines{
                                                       "2\tRevive, 1, row 2",
                                                       "5\tRevive used, 0 left",
                                                       "5\tcannot use Revive, none left",
                                                       "+\tMain menu, Items",
                                                       "+\tQuit, goodbye",
                                                   }));
}

// The magic list: MP on opening and after a cast, the greyed attack spell refused, a spell the MP
// no longer covers named so on the move and refused with the reason, and an empty slot refused as
// the item list refuses one; full adds the place, the description and MP on every move.
TEST_F(NarrationTest, MagicListTellsCostsCastsAndRefusals) {
  // 25 casts of HealA (12 MP) spend all 300 MP.
  const std::string keys = "252" + std::string(25, '5') + "528565+";
  const Lines lines = Transcript(keys);
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
            (Lines{
                "start\tMain menu, Items",
                "2\tMagic",
                "5\tMagic list, MP 300 of 320, CureA, 8 MP, row 1 of 14, left column",
                "2\tHealA, 12 MP, row 2",
                "5\tHealA cast, MP 288 of 320",
            }));
  EXPECT_EQ(Lines(lines.end() - 8, lines.end()),
            (Lines{
                "5\tHealA cast, MP 0 of 320",
                "5\tcannot cast HealA, not enough MP, MP 0 of 320",
                "2\tFireA, 20 MP, cannot be cast, row 3",
                "8\tHealA, 12 MP, not enough MP, row 2",
                "5\tcannot cast HealA, not enough MP, MP 0 of 320",
                "6\tempty, right column, row 2",
                "5\tcannot cast, empty slot",
                "+\tMain menu, Items",
            }));
  EXPECT_EQ(
      Transcript("25225+", {"--speech=full"}),
      (Lines{
          "start\tMain menu, Items, 1 of 6",
          "2\tMagic, 2 of 6",
          "5\tMagic list, MP 300 of 320, CureA, 8 MP, row 1 of 14, left column, Cures about 80 "
          "HP",
          "2\tHealA, 12 MP, row 2 of 14, left column, Heals one status change, MP 300 of 320",
          "2\tFireA, 20 MP, cannot be cast, row 3 of 14, left column, Level A Fire Spell, MP 300 "
          "of 320",
          "5\tcannot cast FireA, not from the menu",
          "+\tMain menu, Items, 1 of 6",
      }));
}

// With --window-keys the window's own keys act as there: F4 reads the whole screen in order (the
// screen, the entry with its row and column, its description, MP) at any level, F3 says it again,
// F2 turns the words off and on, F1 says the help and the next key only closes it.
TEST_F(NarrationTest, WindowKeysReadTheWholeScreen) {
  const std::string f1("\0;", 2), f2("\0<", 2), f3("\0=", 2), f4("\0>", 2);
  const Lines lines =
      Transcript(f4 + "252" + f4 + f3 + "+" + f2 + "5" + f2 + "6" + f4 + "+" + f1 + "2" + "2+",
                 {"--window-keys"});
  ASSERT_EQ(lines.size(), 16u);
  const std::string help = lines[13];
  EXPECT_EQ(help.substr(0, help.find(',')), "F1\tfieldmenu help");
  EXPECT_NE(help.find("F4 say the whole screen"), std::string::npos) << help;
  EXPECT_EQ(
      (Lines(lines.begin(), lines.begin() + 12)),
      (Lines{
          "start\tMain menu, Items",
          "F4\tMain menu, Items, 1 of 6, MP 300 of 320",
          "2\tMagic",
          "5\tMagic list, MP 300 of 320, CureA, 8 MP, row 1 of 14, left column",
          "2\tHealA, 12 MP, row 2",
          "F4\tMagic list, HealA, 12 MP, row 2 of 14, left column, Heals one status change, MP "
          "300 of 320",
          "F3\tMagic list, HealA, 12 MP, row 2 of 14, left column, Heals one status change, MP "
          "300 of 320",
          "+\tMain menu, Items",
          "F2\tSpeech off",
          "F2\tSpeech on",
          "6\tempty, right column, row 1",
          "F4\tItem list, empty, row 1 of 16, right column, MP 300 of 320",
      }));
  // The first 2 after the help closed it; the second moved.
  EXPECT_EQ(lines[12], "+\tMain menu, Items");
  EXPECT_EQ((Lines(lines.begin() + 14, lines.end())), (Lines{"2\tMagic", "+\tQuit, goodbye"}));
}

// The window's keys reach no menu: the picture and the frames are those of the other keys alone.
// Without the option each byte is a key, as before.
TEST_F(NarrationTest, WindowKeysLeaveThePictureAsTheOtherKeys) {
  const std::string f4("\0>", 2);
  ASSERT_EQ(Replay({"--frames", "a", "a.png"}, "52").status, 0);
  ASSERT_EQ(Replay({"--window-keys", "--frames", "b", "b.png"}, f4 + "5" + f4 + "2" + f4).status,
            0);
  EXPECT_EQ(ReadFile(dir_ / "a.png"), ReadFile(dir_ / "b.png"));
  EXPECT_EQ(ReadFile(dir_ / "a" / "00002.png"), ReadFile(dir_ / "b" / "00002.png"));
  EXPECT_FALSE(fs::exists(dir_ / "b" / "00003.png"));
  EXPECT_EQ(Transcript("5" + f4), (Lines{"start\tMain menu, Items",
                                         "5\tItem list, Potion, 10, row 1 of 16, left column"}));
}

// --speech=off says nothing; a failure says its report line, before any key.
TEST_F(NarrationTest, OffSaysNothingAndAFailureSaysItsReport) {
  EXPECT_EQ(Transcript("2225+", {"--speech=off"}), Lines{});
  fs::remove(dir_ / "scr13.fnt");
  const ChildRun run = Replay({"--narration", "said.txt", "--font", "missing.fnt", "out.png"}, "");
  EXPECT_EQ(run.status, 1);
  // The line the program printed, without the line breaks around it.
  const std::string report = run.output.substr(2, run.output.size() - 4);
  EXPECT_EQ(run.output, "\r\n" + report + "\r\n");
  EXPECT_NE(report.find("File not found"), std::string::npos) << report;
  EXPECT_EQ(ReadFile(dir_ / "said.txt"), "start\t" + report + "\n");
}

// The transcript is a second output beside the picture: the same keys leave the same picture and
// state with and without it.
TEST_F(NarrationTest, TranscriptChangesNothingElse) {
  const std::string keys = "522565+25265+";
  ASSERT_EQ(Replay({"--state", "a.json", "a.png"}, keys).status, 0);
  ASSERT_EQ(Replay({"--narration", "said.txt", "--speech=full", "--state", "b.json", "b.png"}, keys)
                .status,
            0);
  EXPECT_EQ(ReadFile(dir_ / "a.png"), ReadFile(dir_ / "b.png"));
  EXPECT_EQ(ReadFile(dir_ / "a.json"), ReadFile(dir_ / "b.json"));
  EXPECT_FALSE(ReadFile(dir_ / "said.txt").empty());
}

}  // namespace
