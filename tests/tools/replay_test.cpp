// fieldmenu-replay as a user runs it: a child process in a scratch directory, its keys on
// standard input from a file or a pipe, its pictures and state read back from what it wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "png_image.h"
#include "tests/support/program_runner.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";

// Colours of the picture, by role.
constexpr int kBackground = 33;
constexpr int kInnerRing = 34;
constexpr int kOuterRing = 38;
constexpr int kPointerOutline = 40;
constexpr int kPointerFill = 42;

// /dev/null is a character device, which the program itself would take for a keyboard.
enum class KeySource { kFile, kPipe, kDevNull };

// A replay that waits for keys that never come is killed after this long.
constexpr unsigned kReplayLimit_s = 20;

struct ReplayRun {
  int status = -1;  // exit status, or -1 when the child did not exit
  std::string out;
  std::string err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class ReplayTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fieldmenu-replay-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void CopyShippedFont() {
    ASSERT_TRUE(fs::exists(kShippedFont)) << kShippedFont << " is missing";
    fs::copy_file(kShippedFont, dir_ / "scr13.fnt");
  }

  // Runs the tool in the scratch directory with `args` after its name and `keys` on standard
  // input, collecting what it prints on each stream.
  ReplayRun Run(const std::vector<std::string>& args, const std::string& keys,
                KeySource source = KeySource::kFile) {
    const fs::path key_file = dir_ / "keys.bin";
    if (source == KeySource::kFile) WriteFile(key_file, keys);
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      const int in_fd = source == KeySource::kFile      ? open(key_file.c_str(), O_RDONLY)
                        : source == KeySource::kDevNull ? open("/dev/null", O_RDONLY)
                                                        : in_pipe[0];
      dup2(in_fd, STDIN_FILENO);
      dup2(out_pipe[1], STDOUT_FILENO);
      dup2(err_pipe[1], STDERR_FILENO);
      for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
        close(fd);
      if (chdir(dir_.c_str()) != 0) _exit(126);
      alarm(kReplayLimit_s);  // survives the exec
      std::vector<char*> argv{const_cast<char*>(kReplay.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    // The keys are far fewer than a pipe holds, so this cannot block on an unread pipe; a child
    // that has already ended must fail the test rather than kill it with SIGPIPE.
    if (source == KeySource::kPipe && !keys.empty()) {
      const auto previous = signal(SIGPIPE, SIG_IGN);
      EXPECT_EQ(write(in_pipe[1], keys.data(), keys.size()), ssize_t(keys.size()));
      signal(SIGPIPE, previous);
    }
    close(in_pipe[1]);
    ReplayRun run;
    run.out = ReadAll(out_pipe[0]);
    run.err = ReadAll(err_pipe[0]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
    EXPECT_NE(run.status, 127) << "could not run " << kReplay;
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

  fs::path dir_;
};

// The pointer's 5 x 5 picture centred on (x, y): '#' outline, 'o' fill, '.' background.
void ExpectPointerAt(const PngImage& image, int x, int y) {
  static const char* const kRows[] = {"...##", ".##o#", "#ooo#", ".##o#", "...##"};
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const char cell = kRows[dy + 2][dx + 2];
      const int expected = cell == '#' ? kPointerOutline : cell == 'o' ? kPointerFill : kBackground;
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

struct MainMenuCase {
  const char* name;
  std::string keys;
  KeySource source;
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
  const ReplayRun run = Run({"out.png"}, param.keys, param.source);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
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
    testing::Values(MainMenuCase{"PlusFromFile", "+", KeySource::kFile, 1},
                    MainMenuCase{"PlusFromPipe", "+", KeySource::kPipe, 1},
                    MainMenuCase{"InputEndsAfterDownFromPipe", "2", KeySource::kPipe, 2},
                    MainMenuCase{"NoKeysFromDevNull", "", KeySource::kDevNull, 1},
                    MainMenuCase{"UpWrapsToQuitThenPlus", "8+", KeySource::kFile, 18}),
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
  const ReplayRun run = Run({"out.png", "--state", "state.json", "--frames", "frames"}, keys);
  EXPECT_EQ(run.status, 0) << run.err;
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
  const ReplayRun run = Run({"--frames", "frames", "out.png"}, "2+");
  EXPECT_EQ(run.status, 0) << run.err;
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
  const ReplayRun run = Run({"out.png", "--state", "state.json"}, "+");
  EXPECT_EQ(run.status, 1) << run.err;
  const std::regex report(std::string("\r\n") + param.message +
                          " in module KELVAR   at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");
  EXPECT_TRUE(std::regex_match(run.out, report)) << "printed \"" << run.out << "\"";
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
  const ReplayRun run = Run(GetParam().args, "+");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("fieldmenu-replay: "), std::string::npos) << run.err;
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
