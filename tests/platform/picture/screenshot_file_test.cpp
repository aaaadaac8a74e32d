// Screenshots: the folder they go to, their names, and files that are the surface's PNG, never
// one over another, with a folder made when missing and a reason when none can be.
#include "platform/picture/screenshot_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>

#include "platform/draw/surface.h"
#include "platform/picture/surface_png.h"
#include "tests/support/child_process.h"
#include "tests/support/headless_screen.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Sets (or with nullopt unsets) an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ScreenshotFileTest, FolderIsTheChosenOneThenPicturesThenHome) {
  struct Case {
    std::string chosen;
    std::optional<std::string> pictures;
    std::optional<std::string> home;
    std::string folder;
  };
  const Case cases[] = {
      {"/tmp/shots", "/pics", "/home/p", "/tmp/shots"},
      {"", "/pics", "/home/p", "/pics/fieldmenu"},
      {"", std::nullopt, "/home/p", "/home/p/Pictures/fieldmenu"},
      {"", "", "/home/p", "/home/p/Pictures/fieldmenu"},
      // A relative folder would depend on where the program was started: it counts as unset.
      {"", "pics", "/home/p", "/home/p/Pictures/fieldmenu"},
      {"", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ScopedEnvironment pictures("XDG_PICTURES_DIR", c.pictures);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(ScreenshotFolder(c.chosen), c.folder) << c.chosen << " " << c.pictures.value_or("-");
  }
}

TEST(ScreenshotFileTest, NameCarriesTheDateAndTimeAndARepeatNumber) {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 24;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  EXPECT_EQ(ScreenshotName(time, 1), "fieldmenu-2026-12-24-090507.png");
  EXPECT_EQ(ScreenshotName(time, 3), "fieldmenu-2026-12-24-090507-3.png");
}

class ScreenshotWriteTest : public HeadlessScreenTest {
 protected:
  ScratchDir dir_;
};

TEST_F(ScreenshotWriteTest, WritesTheSurfacePngIntoAMissingFolderWithoutReplacingAny) {
  FilledBox(Point{10, 20}, Point{200, 150}, 33);
  std::string error;
  const std::string expected = (dir_ / "expected.png").string();
  ASSERT_TRUE(WriteSurfacePng(expected, &error)) << error;

  const std::string folder = (dir_ / "not" / "yet").string();
  const std::time_t now = 1'800'000'000;
  std::string first;
  std::string second;
  ASSERT_TRUE(WriteScreenshot(folder, PictureScale{}, now, &first, &error)) << error;
  ASSERT_TRUE(WriteScreenshot(folder, PictureScale{}, now, &second, &error)) << error;
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::path(first).parent_path(), fs::path(folder));
  EXPECT_EQ(ReadFile(first), ReadFile(expected));
  EXPECT_EQ(ReadFile(second), ReadFile(expected));
}

TEST_F(ScreenshotWriteTest, AFolderThatCannotBeMadeGivesAReasonNamingIt) {
  const std::string blocker = WriteFile(dir_ / "file", "x").string();
  std::string written;
  std::string error;
  EXPECT_FALSE(WriteScreenshot(blocker + "/shots", PictureScale{}, 0, &written, &error));
  EXPECT_NE(error.find(blocker), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  ScopedEnvironment pictures("XDG_PICTURES_DIR", std::nullopt);
  ScopedEnvironment home("HOME", std::nullopt);
  EXPECT_FALSE(WriteScreenshot("", PictureScale{}, 0, &written, &error));
  EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

// Whatever stands at a name, a dangling link planted there included, keeps it: nothing is written
// through the link, no file is opened over, and the picture takes the next free name.
TEST_F(ScreenshotWriteTest, APlantedLinkIsNeitherFollowedNorReplaced) {
  const std::time_t now = 1'800'000'000;
  std::tm local_time{};
  localtime_r(&now, &local_time);
  const fs::path folder = dir_ / "shots";
  fs::create_directory(folder);
  const fs::path outside = dir_ / "outside.png";
  fs::create_symlink(outside, folder / ScreenshotName(local_time, 1));
  WriteFile(folder / ScreenshotName(local_time, 2), "an earlier picture");
  std::string written;
  std::string error;
  ASSERT_TRUE(WriteScreenshot(folder.string(), PictureScale{}, now, &written, &error)) << error;
  EXPECT_EQ(written, (folder / ScreenshotName(local_time, 3)).string());
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
  EXPECT_TRUE(fs::is_symlink(folder / ScreenshotName(local_time, 1)));
  EXPECT_EQ(ReadFile(folder / ScreenshotName(local_time, 2)), "an earlier picture");
}

// A write cut short (here by the file-size limit, as a full disk would) fails with its reason and
// leaves neither an empty nor a partial file. It runs in a child, which the limit is set for.
TEST_F(ScreenshotWriteTest, AWriteCutShortLeavesNoFile) {
  for (const rlim_t limit_bytes : {rlim_t{0}, rlim_t{100}}) {
    SCOPED_TRACE(limit_bytes);
    const fs::path folder = dir_ / ("shots-" + std::to_string(limit_bytes));
    fs::create_directory(folder);
    const ChildRun run =
        RunChild({.body =
                      [&folder, limit_bytes] {
                        std::signal(SIGXFSZ, SIG_IGN);
                        const rlimit limit{limit_bytes, limit_bytes};
                        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
                        std::string written;
                        std::string error;
                        if (WriteScreenshot(folder.string(), PictureScale{}, 0, &written, &error))
                          _exit(1);
                        // One line that names why.
                        const bool told = error.find("File too large") != std::string::npos &&
                                          error.find('\n') == std::string::npos;
                        _exit(told ? 0 : 2);
                      },
                  .collect_errors = true});
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_empty(folder));
  }
}

}  // namespace
