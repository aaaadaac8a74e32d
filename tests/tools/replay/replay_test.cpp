// fieldmenu-replay as a user runs it: a child process in a scratch directory, its keys on
// standard input from a file or a pipe, its pictures and state read back from what it wrote.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/png_image.h"
#include "tests/support/program_runner.h"
#include "tests/support/reference_pictures.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";

// Colours of the picture, by role.
constexpr int kBackground = 33;
constexpr int kInnerRing = 34;
constexpr int kOuterRing = 38;

class ReplayTest : public testing::Test {
 protected:
  void CopyShippedFont() {
    ASSERT_TRUE(fs::exists(kShippedFont)) << kShippedFont << " is missing";
    fs::copy_file(kShippedFont, dir_ / "scr13.fnt");
  }

  // Runs the tool in the scratch directory with `args` after its name and `keys` on standard
  // input (a file, a pipe, or /dev/null, which the program takes for a keyboard), collecting what
  // it prints on each stream. A replay that waits for keys that never come is killed.
  ChildRun Run(const std::vector<std::string>& args, const std::string& keys,
               ChildInput input = ChildInput::kFile) {
    std::vector<std::string> argv = {kReplay};
    argv.insert(argv.end(), args.begin(), args.end());
    const ChildRun run = RunChild({.argv = argv,
                                   .directory = dir_.path(),
                                   .input = input,
                                   .input_bytes = keys,
                                   .collect_errors = true});
    EXPECT_NE(run.status, kChildCannotExec) << "could not run " << kReplay;
    return run;
  }

  // The picture at `name` in the scratch directory; an empty one (failing the test) if unreadable.
  PngImage Picture(const fs::path& name) {
    std::optional<PngImage> image = ReadPngImage((dir_ / name).string());
    EXPECT_TRUE(image.has_value()) << "no readable picture at " << name;
    if (image && image->pixels.size() != std::size_t(320 * 200)) {
      ADD_FAILURE() << name << " is not 320 x 200 one byte a pixel";
      image->pixels.assign(320 * 200, 0);
    }
    return image.value_or(PngImage{320, 200, 0, -1, {}, std::vector<std::uint8_t>(320 * 200)});
  }

  ScratchDir dir_;
};

// The pointer's picture centred on (x, y) over the background.
void ExpectPointerAt(const PngImage& image, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int expected = PointerColour(kPointerPicture[dy + 2][dx + 2], kBackground);
      EXPECT_EQ(image.At(x + dx, y + dy), expected)
          << "pointer pixel (" << x + dx << ", " << y + dy << ")";
    }
  }
}

// Empty when both pictures hold the same pixels; otherwise the first pixel that differs.
std::string FirstDifference(const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin());
  if (left == a.end()) return "";
  const std::size_t at = left - a.begin();
  return "pixel (" + std::to_string(at % 320) + ", " + std::to_string(at / 320) +
         "): " + std::to_string(*left) + " and " + std::to_string(*right);
}

// Where the main menu's pointer stands for a menu row.
int MainMenuPointerY(int row) {
  return 10 * row + 5;
}

// Keys typed at a terminal: the tool says where it reads them before it waits, and the end of
// the terminal's input ends the run normally.
TEST_F(ReplayTest, AtATerminalSaysItReadsKeysFromThere) {
  CopyShippedFont();
  ChildProcess child(
      {.argv = {kReplay, "out.png"}, .directory = dir_.path(), .input = ChildInput::kTerminal});
  ASSERT_TRUE(child.started());
  EXPECT_TRUE(child.OutputShows("reading keys from standard input, the terminal; Ctrl+D ends them",
                                std::chrono::seconds(10)))
      << child.output();
  child.Type("2\x04\x04");  // the first sends the "2" on, the second ends the input
  const std::optional<ChildEnd> end = child.WaitForEnd(std::chrono::seconds(10));
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 0) << child.output();
  EXPECT_TRUE(fs::exists(dir_ / "out.png"));
}

struct MainMenuCase {
  const char* name;
  std::string keys;
  ChildInput source;
  int pointer_row;
};

void PrintTo(const MainMenuCase& param, std::ostream* os) {
  *os << param.name;
}

class ReplayMainMenuTest : public ReplayTest, public testing::WithParamInterface<MainMenuCase> {};

// The two panels' frames, their interiors and the one pointer, whichever way the keys arrive and
// whether the program is left with "+" or by the end of its input.
TEST_P(ReplayMainMenuTest, PictureIsTheMainMenuAsLeft) {
  CopyShippedFont();
  const MainMenuCase& param = GetParam();
  const ChildRun run = Run({"out.png"}, param.keys, param.source);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "");  // no word about keys when they do not come from a terminal
  const PngImage image = Picture("out.png");
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  EXPECT_EQ(image.bit_depth, 8);
  EXPECT_EQ(image.color_type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(image.palette.size(), 256u);
  EXPECT_EQ(image.palette[33], (std::array<std::uint8_t, 3>{65, 0, 255}));
  EXPECT_EQ(image.palette[38], (std::array<std::uint8_t, 3>{255, 0, 125}));
  EXPECT_EQ(image.palette[42], (std::array<std::uint8_t, 3>{255, 125, 0}));

  for (int inset = 0; inset <= 4; ++inset) {
    EXPECT_EQ(image.At(inset, inset), kOuterRing - inset) << "left panel ring " << inset;
    EXPECT_EQ(image.At(319 - inset, 199 - inset), kOuterRing - inset)
        << "right panel ring " << inset;
  }
  EXPECT_EQ(image.At(102, 100), kOuterRing);
  EXPECT_EQ(image.At(103, 100), kOuterRing);
  EXPECT_EQ(image.At(108, 100), kBackground);
  EXPECT_EQ(image.At(98, 150), kInnerRing);
  EXPECT_EQ(image.At(97, 150), kBackground);
  EXPECT_EQ(image.At(50, 100), kBackground);
  EXPECT_EQ(image.At(200, 100), kBackground);
  ExpectPointerAt(image, 87, MainMenuPointerY(param.pointer_row));
  for (int row : {1, 2, 3, 4, 17, 18}) {
    if (row == param.pointer_row) continue;
    EXPECT_EQ(image.At(87, MainMenuPointerY(row)), kBackground) << "pointer left on row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReplayMainMenuTest,
    testing::Values(MainMenuCase{"PlusFromFile", "+", ChildInput::kFile, 1},
                    MainMenuCase{"PlusFromPipe", "+", ChildInput::kPipe, 1},
                    MainMenuCase{"InputEndsAfterDownFromPipe", "2", ChildInput::kPipe, 2},
                    MainMenuCase{"NoKeysFromDevNull", "", ChildInput::kNull, 1},
                    MainMenuCase{"UpWrapsToQuitThenPlus", "8+", ChildInput::kFile, 18}),
    [](const testing::TestParamInfo<MainMenuCase>& info) { return info.param.name; });

std::string Zeros(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += ", 0";
  return text;
}

// Spends a Potion and a Pearl in the item list, casts CureB in the magic list, with an ignored
// key in between, then quits: every handed key is one frame, and the state shows each use.
TEST_F(ReplayTest, StateAndFramesFollowEveryHandedKey) {
  CopyShippedFont();
  const std::string keys =
      "55225+"
      "x"
      "25"
      "2225"
      "++";
  const ChildRun run = Run({"out.png", "--state", "state.json", "--frames", "frames"}, keys);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadFile(dir_ / "state.json"),
            "{\"CurrentMp\": 305, \"MaxMp\": 320, \"items\": [9, 1, 4" + Zeros(38) +
                "], \"spells\": [8, 12, 20, 15" + Zeros(37) + "]}\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_ / "frames"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), keys.size());
  EXPECT_EQ(names.front(), "00001.png");
  EXPECT_EQ(names.back(), "00015.png");
  // The first key is handed over the freshly drawn main menu with the pointer on Items.
  ExpectPointerAt(Picture("frames/00001.png"), 87, MainMenuPointerY(1));

  // The same keys run in-process leave the same pictures, frame by frame.
  const ProgramRun expected = RunProgramOnBytes(keys, {.capture_screens = true});
  ASSERT_EQ(expected.screens_at_keys.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(
        FirstDifference(Picture("frames/" + names[i]).pixels, expected.screens_at_keys[i].pixels),
        "")
        << names[i] << " against the screen before key " << i + 1;
  }
  EXPECT_EQ(FirstDifference(Picture("out.png").pixels, expected.final_screen.pixels), "");
}

// Each frame is the picture just before its key is handed over, so after the last key nothing
// is drawn and the final picture is the last frame.
TEST_F(ReplayTest, FramesShowThePictureBeforeEachKey) {
  CopyShippedFont();
  const ChildRun run = Run({"--frames", "frames", "out.png"}, "2+");
  EXPECT_EQ(run.status, 0) << run.errors;
  ASSERT_FALSE(fs::exists(dir_ / "frames/00003.png"));
  const PngImage first = Picture("frames/00001.png");
  const PngImage second = Picture("frames/00002.png");
  ExpectPointerAt(first, 87, MainMenuPointerY(1));
  EXPECT_EQ(first.At(87, MainMenuPointerY(2)), kBackground);
  ExpectPointerAt(second, 87, MainMenuPointerY(2));
  EXPECT_EQ(second.At(87, MainMenuPointerY(1)), kBackground);
  EXPECT_EQ(FirstDifference(Picture("out.png").pixels, second.pixels), "");
}

struct FontFailureCase {
  const char* name;
  std::string (*font_bytes)();  // null: no font file at all
  const char* message;
};

void PrintTo(const FontFailureCase& param, std::ostream* os) {
  *os << param.name;
}

std::string ShippedFont() {
  return ReadFile(kShippedFont);
}
std::string FirstHalfOfShippedFont() {
  const std::string font = ShippedFont();
  return font.substr(0, font.size() / 2);
}
std::string NumberTooBigThenShippedFont() {
  return "1E40\r\n" + ShippedFont();
}

class ReplayFontFailureTest : public ReplayTest,
                              public testing::WithParamInterface<FontFailureCase> {};

// The report is passed through as the program prints it, the status is the program's, and the
// picture and state are still written: the display as selected, the tables not yet filled.
TEST_P(ReplayFontFailureTest, ReportsLikeTheProgramAndStillWritesItsOutputs) {
  const FontFailureCase& param = GetParam();
  if (param.font_bytes != nullptr) {
    ASSERT_TRUE(fs::exists(kShippedFont)) << kShippedFont << " is missing";
    WriteFile(dir_ / "scr13.fnt", param.font_bytes());
  }
  const ChildRun run = Run({"out.png", "--state", "state.json"}, "+");
  EXPECT_EQ(run.status, 1) << run.errors;
  const std::regex report(std::string("\r\n") + param.message +
                          " in module KELVAR   at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");
  EXPECT_TRUE(std::regex_match(run.output, report)) << "printed \"" << run.output << "\"";
  const PngImage image = Picture("out.png");
  EXPECT_EQ(image.palette.size(), 256u);
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), 0), 320 * 200);
  EXPECT_EQ(ReadFile(dir_ / "state.json"), "{\"CurrentMp\": 0, \"MaxMp\": 0, \"items\": [0" +
                                               Zeros(40) + "], \"spells\": [0" + Zeros(40) +
                                               "]}\n");
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, ReplayFontFailureTest,
    testing::Values(FontFailureCase{"Missing", nullptr, "File not found"},
                    FontFailureCase{"Truncated", FirstHalfOfShippedFont, "Input past end of file"},
                    FontFailureCase{"NumberBeyondSinglePrecision", NumberTooBigThenShippedFont,
                                    "Overflow"}),
    [](const testing::TestParamInfo<FontFailureCase>& info) { return info.param.name; });

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const UsageCase& param, std::ostream* os) {
  *os << param.name;
}

class ReplayUsageTest : public ReplayTest, public testing::WithParamInterface<UsageCase> {};

// A bad command line is refused before the program runs: nothing on standard output, no
// picture, a reason on standard error, status 2.
TEST_P(ReplayUsageTest, IsRefusedWithStatusTwo) {
  CopyShippedFont();
  fs::create_directory(dir_ / "a-directory");
  WriteFile(dir_ / "a-file", "");
  const ChildRun run = Run(GetParam().args, "+");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find("fieldmenu-replay: "), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(dir_ / "out.png"));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReplayUsageTest,
    testing::Values(UsageCase{"NoOutput", {}}, UsageCase{"OnlyAnOption", {"--state", "s.json"}},
                    UsageCase{"UnknownOption", {"out.png", "--speed", "2"}},
                    UsageCase{"StateWithoutValue", {"out.png", "--state"}},
                    UsageCase{"StateGivenTwice", {"out.png", "--state", "a", "--state", "b"}},
                    UsageCase{"TwoOutputs", {"out.png", "other.png"}},
                    UsageCase{"OutputInMissingDirectory", {"no-such-dir/out.png"}},
                    UsageCase{"OutputIsADirectory", {"a-directory"}},
                    UsageCase{"StateInMissingDirectory", {"out.png", "--state", "no-such-dir/s"}},
                    UsageCase{"FramesIsAFile", {"out.png", "--frames", "a-file"}}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

}  // namespace
