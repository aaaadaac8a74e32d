// The data folders an installed program searches: its own share folder found from where the
// executable is, then the XDG folders with their defaults; none from a build tree.
#include "platform/host/files/data_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

struct FoldersCase {
  const char* executable;
  const char* xdg_data_home;
  const char* xdg_data_dirs;
  const char* home;
  std::vector<std::string> expected;
};

XdgFolders Xdg(const FoldersCase& c) {
  return XdgFoldersFrom([&c](const char* name) -> const char* {
    const std::string_view variable = name;
    if (variable == "XDG_DATA_HOME") return c.xdg_data_home;
    if (variable == "XDG_DATA_DIRS") return c.xdg_data_dirs;
    if (variable == "HOME") return c.home;
    return nullptr;
  });
}

TEST(DataFoldersTest, InstallFolderThenXdgHomeThenXdgDirs) {
  const FoldersCase cases[] = {
      {"/opt/fm/bin/fieldmenu",
       nullptr,
       nullptr,
       "/home/u",
       {"/opt/fm/share/fieldmenu/", "/home/u/.local/share/fieldmenu/",
        "/usr/local/share/fieldmenu/", "/usr/share/fieldmenu/"}},
      // Empty values count as unset; relative entries are ignored; a folder is searched once.
      {"/usr/bin/fieldmenu",
       "/x/data",
       "/a:relative/dir::/usr/share/",
       "/home/u",
       {"/usr/share/fieldmenu/", "/x/data/fieldmenu/", "/a/fieldmenu/"}},
      {"/usr/bin/fieldmenu",
       "",
       "",
       nullptr,
       {"/usr/share/fieldmenu/", "/usr/local/share/fieldmenu/"}},
      // Without a known executable, only the XDG folders.
      {"", "relative", "/b", "/h", {"/h/.local/share/fieldmenu/", "/b/fieldmenu/"}},
  };
  for (const FoldersCase& c : cases) {
    SCOPED_TRACE(c.executable);
    EXPECT_EQ(DataFoldersFor("fieldmenu", c.executable, Xdg(c)), c.expected);
  }
}

TEST(DataFoldersTest, BuildTreeHasNone) {
  const ScratchDir tree;
  const std::string executable = (tree / "fieldmenu").string();
  const XdgFolders xdg = Xdg({"", nullptr, nullptr, "/h", {}});
  EXPECT_FALSE(DataFoldersFor("fieldmenu", executable, xdg).empty());
  WriteFile(tree / "CMakeCache.txt", "");
  EXPECT_TRUE(DataFoldersFor("fieldmenu", executable, xdg).empty());
}

}  // namespace
