// A long soak of the whole program: about a million random keys, in runs of the headless program
// in-process, with the game state and the screen checked at every key the program takes.
//
// The keys are random but shaped like play, so the lists are really used: each menu pass enters
// the item list or the magic list (or wanders the main menu, whose pointer the generator follows)
// and leaves again with "+", and a run ends by choosing Quit or pressing "+" in the main menu.
// Because every run ends exactly on its last key, the program must take every key of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "menu/game_state.h"
#include "menu/main_menu.h"
#include "menu/program.h"
#include "menu/state_bounds.h"
#include "platform/draw/surface.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Eight seeds of 125,000 keys make the million, about a minute per seed in a release build.
// Under the sanitizers every key costs ten times as much, so that build soaks two seeds of a
// tenth of the length: enough to reach the same states, in about a minute per seed.
constexpr int kSeeds = kSanitized ? 2 : 8;
constexpr int kKeysPerSeed = kSanitized ? 12'500 : 125'000;

// The keys of one run, and whether its last key quits (otherwise the input's end ends it).
struct KeyRun {
  std::string keys;
  bool quits = false;
};

// Generates runs of key bytes, each ending on a key that quits, except perhaps the last.
class KeyScript {
 public:
  explicit KeyScript(std::uint32_t seed) : random_(seed) {}

  std::vector<KeyRun> Runs(int total_keys) {
    std::vector<KeyRun> runs(1);
    int keys = 0;
    while (keys < total_keys) {
      if (runs.back().quits) runs.emplace_back();
      KeyRun& run = runs.back();
      const std::size_t before = run.keys.size();
      run.quits = AppendPass(run.keys);
      keys += static_cast<int>(run.keys.size() - before);
    }
    return runs;
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // Any byte that means nothing in `place` (all bytes but these).
  char Junk(std::string_view meaningful) {
    for (;;) {
      const char byte = static_cast<char>(Below(256));
      if (meaningful.find(byte) == std::string_view::npos) return byte;
    }
  }

  // Inside a list: moves, uses and other bytes, but no "+", which would leave it.
  void AppendListKeys(std::string& run) {
    const int count = 20 + Below(180);
    for (int i = 0; i < count; ++i) {
      const int pick = Below(100);
      if (pick < 72)
        run += "8246"[pick % 4];
      else if (pick < 92)
        run += '5';
      else
        run += Junk("82465+");
    }
    run += '+';
  }

  // One menu pass, which starts with the pointer on Items. Returns whether it quits.
  bool AppendPass(std::string& run) {
    const int pick = Below(100);
    if (pick < 42) {
      run += '5';
      AppendListKeys(run);
      return false;
    }
    if (pick < 84) {
      run += "25";
      AppendListKeys(run);
      return false;
    }
    if (pick < 85) {
      run += '+';
      return true;
    }
    return AppendMainMenuWander(run);
  }

  // Moves the main menu's pointer at random and chooses where it lands.
  bool AppendMainMenuWander(std::string& run) {
    int row = 1;
    const int count = 1 + Below(20);
    for (int i = 0; i < count; ++i) {
      const int pick = Below(100);
      const char key = pick < 40 ? '8' : pick < 80 ? '2' : Junk("825+");
      run += key;
      row = MainMenuRowAfterKey(row, std::string_view(&key, 1));
    }
    run += '5';
    if (row == 1 || row == 2) AppendListKeys(run);
    return row == 18;
  }

  std::mt19937 random_;
};

// The colours the menus draw with; nothing else may ever be on the screen.
bool MenuColour(std::uint8_t v) {
  return v == 7 || v == 14 || v == 15 || v == 19 || (v >= 33 && v <= 38) || v == 40 || v == 42;
}

// Compares colour by colour without branching, so that the check of 64,000 pixels at every key
// stays a small part of the soak.
bool ScreenUsesOnlyMenuColours() {
  const std::uint8_t* pixels = SurfacePixels();
  std::uint8_t stray = 0;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    const std::uint8_t v = pixels[i];
    const bool ok = (v == 7) | (std::uint8_t(v - 14) < 2) | (v == 19) | (std::uint8_t(v - 33) < 6) |
                    (v == 40) | (v == 42);
    stray |= !ok;
  }
  return stray == 0;
}

std::string FirstStrayPixel() {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (!MenuColour(PixelAt(x, y)))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has colour " +
               std::to_string(PixelAt(x, y));
  return "no stray pixel";
}

struct SoakBroken {
  std::string what;
};

// What the checks at each key saw.
struct {
  bool captured = false;
  StateAtStart start;
  long keys_taken = 0;
  int previous_mp = 0;
  int lowest_potions = 1 << 30;
  int lowest_mp = 1 << 30;
  long mp_rises = 0;
} soak;

void Check(bool holds, const std::string& what) {
  if (!holds) throw SoakBroken{"after " + std::to_string(soak.keys_taken) + " keys: " + what};
}

void CheckStateBounds() {
  const std::string broken = BrokenStateBound(soak.start);
  Check(broken.empty(), broken);
}

// Runs just before each key reaches the program, so it sees the effect of the key before.
void CheckAtKey(std::string_view) {
  if (!soak.captured) {
    // The first key of a run: nothing has been handled yet, so this is the starting state.
    soak.start = TakeStateAtStart();
    soak.previous_mp = Game.current_mp;
    soak.captured = true;
  }
  Check(Game.max_mp == 320, "MaxMp is " + std::to_string(Game.max_mp));
  CheckStateBounds();
  if (!ScreenUsesOnlyMenuColours()) Check(false, FirstStrayPixel());
  soak.lowest_potions = std::min<int>(soak.lowest_potions, Game.items[0].amount);
  soak.lowest_mp = std::min<int>(soak.lowest_mp, Game.current_mp);
  if (Game.current_mp > soak.previous_mp) ++soak.mp_rises;
  soak.previous_mp = Game.current_mp;
  ++soak.keys_taken;
}

class SoakTest : public testing::TestWithParam<std::uint32_t> {
 protected:
  void SetUp() override {
    previous_dir_ = std::filesystem::current_path();
    // LoadFont reads scr13.fnt from the current directory: the repository's own font.
    std::filesystem::current_path(FIELDMENU_SOURCE_DIR);
  }
  void TearDown() override {
    ResetProgramState();
    std::filesystem::current_path(previous_dir_);
  }

  // One run of the program on `keys`; returns its exit status.
  int Run(const std::string& keys) {
    RunSetup setup;
    setup.input = RunInput::kBytes;
    setup.input_bytes = keys;
    setup.on_key_handoff = CheckAtKey;
    soak.captured = false;
    const int status = RunProgramInProcess(setup);
    CheckStateBounds();
    return status;
  }

 private:
  std::filesystem::path previous_dir_;
};

TEST_P(SoakTest, StateAndScreenStayInBoundsAtEveryKey) {
  const std::vector<KeyRun> runs = KeyScript(GetParam()).Runs(kKeysPerSeed);
  soak = {};
  long keys_given = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const long taken_before = soak.keys_taken;
    int status = -1;
    try {
      status = Run(runs[i].keys);
    } catch (const SoakBroken& broken) {
      FAIL() << "run " << i << ": " << broken.what;
    }
    const long size = static_cast<long>(runs[i].keys.size());
    keys_given += size;
    ASSERT_EQ(status, 0) << "run " << i;
    ASSERT_EQ(soak.keys_taken - taken_before, size) << "run " << i << " did not take all its keys";
    ASSERT_EQ(Game.quit_requested, runs[i].quits ? 1 : 0) << "run " << i;
  }
  EXPECT_GE(keys_given, kKeysPerSeed);
  // The soak reached the states worth reaching: Potions all used, MP run down, Pearls used.
  EXPECT_EQ(soak.lowest_potions, 0);
  EXPECT_LT(soak.lowest_mp, 20);
  EXPECT_GT(soak.mp_rises, 0);
  RecordProperty("runs", static_cast<int>(runs.size()));
  RecordProperty("keys", static_cast<int>(keys_given));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, testing::Range<std::uint32_t>(1, kSeeds + 1));

}  // namespace
