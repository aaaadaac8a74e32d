// Which file LoadFont reads: the current directory's scr13.fnt first (after the folders that come
// before it, the program's own on Windows), then the first search
// folder that has one, and when none does, the current directory's name (whose open then fails
// as it always did) with every place searched listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "widgets/font.h"

namespace fs = std::filesystem;

namespace {

class FontSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"cwd", "first", "second"}) fs::create_directory(root_ / name);
    previous_ = fs::current_path();
    fs::current_path(root_ / "cwd");
    ResetFont();
  }
  void TearDown() override {
    ResetFont();
    fs::current_path(previous_);
  }
  std::string Folder(const char* name) { return (root_ / name).string() + "/"; }
  void PutFont(const char* folder) { WriteFile(root_ / folder / "scr13.fnt", "0"); }
  std::string Read(std::vector<std::string>* searched) {
    SearchFontBeyondCurrentDirectory({Folder("first"), Folder("second")}, "fieldmenu");
    return FontFileToRead(searched);
  }

  ScratchDir root_;
  fs::path previous_;
};

TEST_F(FontSearchTest, FirstPlaceThatHasTheFontWins) {
  std::vector<std::string> searched{"stale"};
  PutFont("second");
  EXPECT_EQ(Read(&searched), Folder("second") + "scr13.fnt");
  EXPECT_TRUE(searched.empty());
  PutFont("first");
  EXPECT_EQ(Read(&searched), Folder("first") + "scr13.fnt");
  PutFont("cwd");
  EXPECT_EQ(Read(&searched), "scr13.fnt");
}

// Something there that cannot be read is still the font's place, so its fault is the report.
TEST_F(FontSearchTest, ADirectoryInTheWayIsFoundNotSkipped) {
  std::vector<std::string> searched;
  PutFont("second");
  fs::create_directory(root_ / "first" / "scr13.fnt");
  EXPECT_EQ(Read(&searched), Folder("first") + "scr13.fnt");
}

TEST_F(FontSearchTest, NowhereListsEveryPlaceAndFallsBackToTheCurrentDirectory) {
  std::vector<std::string> searched;
  EXPECT_EQ(Read(&searched), "scr13.fnt");
  const std::string cwd =
      fs::current_path().string() + static_cast<char>(fs::path::preferred_separator);
  EXPECT_EQ(searched, (std::vector<std::string>{cwd, Folder("first"), Folder("second")}));
}

// The folders before the current directory (the program's own on Windows) win over it, and are
// listed first when the font is nowhere.
TEST_F(FontSearchTest, FoldersBeforeTheCurrentDirectoryComeFirst) {
  std::vector<std::string> searched;
  SearchFontBeyondCurrentDirectory({Folder("second")}, "fieldmenu");
  SearchFontBeforeCurrentDirectory({Folder("first")});
  const std::string cwd =
      fs::current_path().string() + static_cast<char>(fs::path::preferred_separator);
  EXPECT_EQ(FontFileToRead(&searched), "scr13.fnt");
  EXPECT_EQ(searched, (std::vector<std::string>{Folder("first"), cwd, Folder("second")}));
  PutFont("second");
  PutFont("cwd");
  EXPECT_EQ(FontFileToRead(&searched), "scr13.fnt");
  PutFont("first");
  EXPECT_EQ(FontFileToRead(&searched), Folder("first") + "scr13.fnt");
  EXPECT_TRUE(searched.empty());
}

// Without a search (tests, fuzzers, the in-process runner) and with a named file, nothing is
// looked up.
TEST_F(FontSearchTest, NoSearchAndNamedFileLookNowhereElse) {
  std::vector<std::string> searched;
  PutFont("first");
  EXPECT_EQ(FontFileToRead(&searched), "scr13.fnt");
  EXPECT_TRUE(searched.empty());
  UseFontFile("elsewhere/my.fnt", "fieldmenu");
  EXPECT_EQ(Read(&searched), "elsewhere/my.fnt");
  EXPECT_TRUE(searched.empty());
}

}  // namespace
