// The pictures folder from the user's own folder names: user-dirs.dirs read by its documented
// rules, and taken after $XDG_PICTURES_DIR and before ~/Pictures.
#include "platform/host/files/user_dirs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/host/files/xdg_folders.h"
#include "platform/host/terminal/shown_text.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(UserDirsTest, ReadsTheEntryByTheFilesRules) {
  struct Case {
    const char* text;
    const char* folder;  // "" for none
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/p/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},  // no final line break
      {"  XDG_PICTURES_DIR=\"$HOME/Mes images/\"  # mine\n", "/home/p/Mes images"},
      {"XDG_PICTURES_DIR=\"$HOME/say \\\"cheese\\\"\"\n", "/home/p/say \"cheese\""},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/p/b"},  // the last
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // switched off
      {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/Bilder\n", ""},          // not quoted
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\n", ""},        // quote not closed
      {"XDG_PICTURES_DIR=\"$HOME/a\" rm -rf /\n", ""},  // more than the value
      {"XDG_PICTURES_DIRS=\"$HOME/a\"\n", ""},          // another key
      {"# XDG_PICTURES_DIR=\"$HOME/a\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserDirFromText(c.text, "XDG_PICTURES_DIR", "/home/p"), c.folder) << c.text;
  EXPECT_EQ(UserDirFromText("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "XDG_PICTURES_DIR", ""), "");
  // A NUL, raw or escaped, would cut the name short (to $HOME/n, outside the folder meant).
  using namespace std::string_literals;
  for (const std::string& text :
       {"XDG_PICTURES_DIR=\"$HOME/n\0ul\"\n"s, "XDG_PICTURES_DIR=\"$HOME/n\\\0ul\"\n"s,
        "XDG_PICTURES_DIR=\"/\0\"\n"s})
    EXPECT_EQ(UserDirFromText(text, "XDG_PICTURES_DIR", "/home/p"), "") << ShownText(text);
}

// Not a regular file, not read: a FIFO nobody writes (whose open would wait for a writer, at the
// start or at F12), a folder, a device that never ends.
TEST(UserDirsTest, OnlyARegularFileIsReadAndNothingIsWaitedFor) {
  ScratchDir dir;
  const std::filesystem::path fifo = dir / "user-dirs.dirs";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> done = false;
  std::string folder = "not read";
  std::thread reader([&] {
    folder = UserDirFromFile(fifo.string(), "XDG_PICTURES_DIR", "/home/p");
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const bool returned_at_once = done;
  if (!returned_at_once) close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // lets it go on
  reader.join();
  EXPECT_TRUE(returned_at_once);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(UserDirFromFile(dir.path().string(), "XDG_PICTURES_DIR", "/home/p"), "");
  EXPECT_EQ(UserDirFromFile("/dev/zero", "XDG_PICTURES_DIR", "/home/p"), "");
}

// A German desktop's Bilder, unless the environment names a folder; without the file, ~/Pictures.
TEST(UserDirsTest, PicturesFolderComesFromTheFileAfterTheEnvironment) {
  ScratchDir home;
  std::string pictures_dir;
  const auto pictures = [&home, &pictures_dir] {
    return XdgFoldersFrom([&](const char* name) -> const char* {
             if (std::string(name) == "HOME") return home.path().c_str();
             if (std::string(name) == "XDG_PICTURES_DIR" && !pictures_dir.empty())
               return pictures_dir.c_str();
             return nullptr;
           })
        .pictures;
  };
  EXPECT_EQ(pictures(), (home / "Pictures").string());
  std::filesystem::create_directories(home / ".config");
  WriteFile(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(pictures(), (home / "Bilder").string());
  pictures_dir = "/srv/shots";
  EXPECT_EQ(pictures(), "/srv/shots");
}

}  // namespace
