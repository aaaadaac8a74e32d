// Start-up and the run as a whole: the starting tables, the order of loading and filling, and
// that any stream of key bytes ends normally.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "menu/game_state.h"
#include "menu/program.h"
#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/host/keys/keys.h"
#include "tests/support/output_capture.h"
#include "tests/support/program_runner.h"
#include "widgets/font.h"
#include "widgets/icon_art.h"

namespace {

std::string Name(const EntryRecord& entry) {
  return std::string(FieldText(entry.name));
}
std::string Description(const EntryRecord& entry) {
  return std::string(FieldText(entry.description));
}

TEST(ProgramTest, StartsFromTheFixedTablesAndMp) {
  const ProgramRun run = RunProgramOnBytes("");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(Game.current_mp, 300);
  EXPECT_EQ(Game.max_mp, 320);
  EXPECT_EQ(Game.quit_requested, 0);

  EXPECT_EQ(Name(Game.items[0]), "Potion  ");
  EXPECT_EQ(Description(Game.items[1]), "Revives dead party members    ");
  EXPECT_EQ(Game.spells[3].power, -220);
  struct Numbers {
    int kind, amount, power;
  };
  const Numbers items[] = {{1, 10, -50}, {2, 1, 0}, {3, 5, 30}};
  const Numbers spells[] = {{1, 8, -80}, {2, 12, 1}, {3, 20, 60}, {1, 15, -220}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Game.items[i].kind, items[i].kind);
    EXPECT_EQ(Game.items[i].amount, items[i].amount);
    EXPECT_EQ(Game.items[i].power, items[i].power);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Game.spells[i].kind, spells[i].kind);
    EXPECT_EQ(Game.spells[i].amount, spells[i].amount);
    EXPECT_EQ(Game.spells[i].power, spells[i].power);
  }
  // Rows never stored into hold zeros and zero bytes, which draw as blanks.
  EXPECT_EQ(Game.items[3].amount, 0);
  EXPECT_EQ(Name(Game.items[40]), std::string(8, '\0'));
  EXPECT_EQ(Description(Game.spells[4]), std::string(30, '\0'));
}

TEST(ProgramTest, AMissingFontEndsTheRunBeforeTheTablesAreFilled) {
  RunOptions options;
  options.before_start = [] { std::remove("scr13.fnt"); };
  const ProgramRun run = RunProgramOnBytes("5", options);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("File not found"), std::string::npos) << run.output;
  EXPECT_EQ(Game.current_mp, 0);
  EXPECT_EQ(Game.items[0].amount, 0);
}

// Whatever bytes arrive, the program takes every one of them up to a quit and ends normally.
void ExpectNormalEnd(const std::string& keys) {
  const ProgramRun run = RunProgramOnBytes(keys);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_GE(Game.current_mp, 0);
  EXPECT_LE(Game.current_mp, Game.max_mp);
  if (Game.quit_requested == 0) {
    EXPECT_EQ(run.keys_taken, static_cast<long>(keys.size()));
  }
}

// Any byte but "+", which would soon quit from the main menu and leave the rest untaken.
TEST(ProgramTest, AnyByteStreamEndsNormally) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string keys;
    while (keys.size() < 2000) {
      const char byte = static_cast<char>(random() % 256);
      if (byte != '+') keys += byte;
    }
    ExpectNormalEnd(keys);
  }
}

// Mostly the keys that mean something, with a rare "+", so the lists are entered and used.
TEST(ProgramTest, AStreamOfMenuKeysEndsNormally) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string keys;
    for (int i = 0; i < 3000; ++i) keys += random() % 100 == 0 ? '+' : "824655"[random() % 6];
    ExpectNormalEnd(keys);
  }
}

// The repository's directory, with its scr13.fnt, made current while the object lives.
class InSourceDirectory {
 public:
  InSourceDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(FIELDMENU_SOURCE_DIR);
  }
  ~InSourceDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// A display that counts what the run asks of it.
struct {
  int opens = 0;
  int changes = 0;
  int closes = 0;
} counted = {};

const DisplayBackend kCountingBackend = {
    [] {
      ++counted.opens;
      return true;
    },
    [] { ++counted.changes; },
    [](bool) {},
    [] { ++counted.closes; },
};

// A run left with another backend and the headless display refused must not leak into the next.
TEST(InProcessRunTest, ResetProgramStateTakesBackTheHeadlessDisplay) {
  UseDisplayBackend(&kCountingBackend);
  SetHeadlessDisplayAvailable(false);
  ResetProgramState();
  counted = {};
  ASSERT_TRUE(OpenDisplay());  // the headless display, granted again
  EXPECT_EQ(counted.opens, 0);
  CloseDisplay();
  const ProgramRun run = RunProgramOnBytes("+");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

// The window draws its icon just before the run, in the built-in font on the headless display,
// and only the run's own start resets the modules after it: the run still opens its own display
// and draws as a run without the icon does.
TEST(InProcessRunTest, TheIconDrawnBeforeTheRunLeavesNothingInIt) {
  const std::string keys = "565+2+1";  // items, a description, then magic, its list and the quit
  const ProgramRun fresh = RunProgramOnBytes(keys);
  ResetProgramState();
  DrawWindowIcon();
  counted = {};
  RunSetup setup;
  setup.display = &kCountingBackend;
  setup.input = RunInput::kBytes;
  setup.input_bytes = keys;
  {
    InSourceDirectory with_font;
    EXPECT_EQ(RunProgramInProcess(setup), fresh.status);
  }
  EXPECT_EQ(counted.opens, 1);
  EXPECT_EQ(counted.closes, 1);
  std::string where;
  EXPECT_TRUE(SameRegion(CaptureScreen(), fresh.final_screen, 0, 0, kScreenWidth - 1,
                         kScreenHeight - 1, &where))
      << where;
  ResetProgramState();
}

TEST(InProcessRunTest, DrawsThroughTheChosenBackendWithTheHookAfterEachDrawing) {
  counted = {};
  int hook_calls = 0;
  RunSetup setup;
  setup.display = &kCountingBackend;
  setup.input = RunInput::kBytes;
  setup.input_bytes = "+";
  setup.after_each_drawing = [&] {
    EXPECT_TRUE(DisplayIsOpen());
    ++hook_calls;
  };
  InSourceDirectory with_font;
  const int status = RunProgramInProcess(setup);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(counted.opens, 1);
  EXPECT_EQ(counted.closes, 1);
  EXPECT_GT(hook_calls, 0);
  EXPECT_EQ(counted.changes, hook_calls);

  // After the run the hook is gone and the backend is the chosen one again, unwatched.
  ASSERT_TRUE(OpenDisplay());
  FilledBox(Point{0, 0}, Point{3, 3}, 15);
  EXPECT_EQ(counted.changes, hook_calls + 1);
  ResetProgramState();
}

// The driver's end (the window's speech) comes once at the run's end, after the display is
// closed, whether the run ended normally or with a failure (a font file that is not there), and
// belongs to that run alone.
TEST(InProcessRunTest, TheEndHookIsCalledOnceAfterTheDisplayClosesAtEveryEnd) {
  static int ends = 0;
  static int closes_before_end = 0;
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failure" : "normal end");
    counted = {};
    ends = 0;
    RunSetup setup;
    setup.display = &kCountingBackend;
    setup.input = RunInput::kBytes;
    setup.input_bytes = "+";
    setup.at_end = [] {
      ++ends;
      closes_before_end = counted.closes;
    };
    if (fails) setup.before_start = [] { UseFontFile("/nonexistent/scr13.fnt"); };
    InSourceDirectory with_font;
    CapturedStdout report;
    EXPECT_EQ(RunProgramInProcess(setup), fails ? 1 : 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(closes_before_end, 1);
    ResetProgramState();
  }
  EXPECT_EQ(RunProgramOnBytes("+").status, 0);
  EXPECT_EQ(ends, 1);  // nothing left to call at the next reset or run
}

struct StopAtKey {};

TEST(InProcessRunTest, AHookThatThrowsLeavesNoHookBehind) {
  int handed_over = 0;
  RunSetup setup;
  setup.input = RunInput::kKeyboard;
  setup.queued_keys = {"2", "2"};
  setup.on_key_handoff = [&](std::string_view) {
    ++handed_over;
    throw StopAtKey{};
  };
  InSourceDirectory with_font;
  EXPECT_THROW(RunProgramInProcess(setup), StopAtKey);
  EXPECT_EQ(handed_over, 1);
  EXPECT_EQ(PollKey(), "2");  // the second key, with nobody watching any more
  EXPECT_EQ(handed_over, 1);
  ResetProgramState();
}

}  // namespace
