// Paths as text and back: a name in any script reaches the file system as written and comes back
// from it the same, on every system (on Windows the narrow code page would garble it).
#include "platform/host/files/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

struct Name {
  std::string text;
  fs::path path;  // from a UTF-8 literal, which the standard converts right on every system
};

const Name kNames[] = {
    {"frames", fs::path(u8"frames")},
    {"kuv\xc3\xa4t-\xc3\x9f-\xe6\x97\xa5\xe6\x9c\xac", fs::path(u8"kuvät-ß-日本")},
    {"\xd0\xba\xd0\xb0\xd0\xb4\xd1\x80\xd1\x8b \xf0\x9f\x8e\xae", fs::path(u8"кадры 🎮")},
};

TEST(PathTextTest, ANameInAnyScriptBecomesThatPathAndComesBack) {
  for (const Name& name : kNames) {
    EXPECT_EQ(PathOfText(name.text), name.path) << name.text;
    EXPECT_EQ(TextOfPath(name.path), name.text);
  }
  const fs::path joined = PathOfText(kNames[1].text) / PathOfText(kNames[2].text);
  EXPECT_EQ(TextOfPath(joined.filename()), kNames[2].text);
  EXPECT_EQ(TextOfPath(joined.parent_path()), kNames[1].text);
}

TEST(PathTextTest, AFolderMadeByItsTextIsListedUnderTheSameText) {
  for (const Name& name : kNames) {
    ScratchDir dir;
    ASSERT_TRUE(fs::create_directory(dir.path() / PathOfText(name.text))) << name.text;
    EXPECT_TRUE(fs::is_directory(dir.path() / name.path)) << name.text;
    int listed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(TextOfPath(entry.path().filename()), name.text);
      ++listed;
    }
    EXPECT_EQ(listed, 1);
  }
}

// A byte that is not UTF-8 (from a settings file written in another encoding, say) still gives
// a path and a text, never an exception.
TEST(PathTextTest, TextThatIsNotUtf8DoesNotThrow) {
  const std::string latin1 = "bilder-\xe4";
  fs::path path;
  ASSERT_NO_THROW(path = PathOfText(latin1));
  std::string text;
  ASSERT_NO_THROW(text = TextOfPath(path));
  EXPECT_TRUE(text.starts_with("bilder-"));
}

}  // namespace
