// The XDG and home folders: one rule for every variable (unset, empty and relative values count
// as unset and give the default under the home folder), XDG_DATA_DIRS in order with each folder
// once, and a long list read in time proportional to its length.
#include "platform/host/files/xdg_folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using Environment = std::map<std::string, std::string>;

XdgFolders From(const Environment& environment) {
  return XdgFoldersFrom([&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(XdgFoldersTest, EachFolderIsItsAbsoluteValueElseTheDefaultUnderHome) {
  struct Case {
    const char* value;  // null: unset
    bool taken;
  };
  const Case cases[] = {
      {nullptr, false}, {"", false}, {"relative/dir", false}, {"./dot", false}, {"/abs/dir", true}};
  struct Variable {
    const char* name;
    std::string XdgFolders::*field;
    const char* default_below_home;
  };
  const Variable variables[] = {
      {"XDG_CONFIG_HOME", &XdgFolders::config_home, "/home/p/.config"},
      {"XDG_DATA_HOME", &XdgFolders::data_home, "/home/p/.local/share"},
      {"XDG_STATE_HOME", &XdgFolders::state_home, "/home/p/.local/state"},
      {"XDG_PICTURES_DIR", &XdgFolders::pictures, "/home/p/Pictures"},
  };
  for (const Variable& variable : variables) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(variable.name) + "=" + (c.value ? c.value : "(unset)"));
      Environment environment = {{"HOME", "/home/p"}};
      if (c.value != nullptr) environment[variable.name] = c.value;
      const XdgFolders folders = From(environment);
      EXPECT_EQ(folders.*variable.field, c.taken ? c.value : variable.default_below_home);
      // A home that is unset, empty or relative is no home: no default then.
      for (const char* home : {"", "home/p"}) {
        environment["HOME"] = home;
        EXPECT_EQ(From(environment).*variable.field, c.taken ? c.value : "") << "HOME=" << home;
      }
    }
  }
  EXPECT_EQ(From({{"HOME", "/home/p"}}).home, "/home/p");
  EXPECT_EQ(From({{"HOME", "home/p"}}).home, "");
}

TEST(XdgFoldersTest, DataDirsInOrderEachOnceWithoutRelativeEntries) {
  struct Case {
    const char* value;  // null: unset
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {nullptr, {"/usr/local/share", "/usr/share"}},
      {"", {"/usr/local/share", "/usr/share"}},
      {"/b:/a", {"/b", "/a"}},
      {"/a:relative:./x::/b:/a:/b", {"/a", "/b"}},
      {"relative", {}},
  };
  for (const Case& c : cases) {
    Environment environment;
    if (c.value != nullptr) environment["XDG_DATA_DIRS"] = c.value;
    EXPECT_EQ(From(environment).data_dirs, c.expected) << (c.value ? c.value : "(unset)");
  }
}

// A comparison with every earlier entry took seconds for a list this long; a set takes
// milliseconds, so the bound below is far from both.
TEST(XdgFoldersTest, LongDataDirsListIsReadInLinearTime) {
  constexpr int kEntries = 100'000;
  std::string list;
  for (int i = 0; i < kEntries; ++i) list += "/data/folder/number/" + std::to_string(i) + ":";
  const auto start = std::chrono::steady_clock::now();
  const XdgFolders folders = From({{"XDG_DATA_DIRS", list}});
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(folders.data_dirs.size(), static_cast<std::size_t>(kEntries));
  EXPECT_LT(took, std::chrono::seconds(2));
}

}  // namespace
