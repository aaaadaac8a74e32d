// fieldmenu-replay's outputs are whole or absent: an output that cannot be written is refused
// before a single key is read, and a write that fails on a full file system leaves neither a
// partial file nor a changed one. Read-only and full file systems are small tmpfs mounts made in
// a mount namespace of this test's own; where that is not allowed those cases are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";
const std::string kKeys = "22+";  // down, down, quit: three keys, three frames

// Every name below `dir`, folders included, relative to it.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    names.insert(fs::relative(entry.path(), dir).string());
  return names;
}

// Mounts are made in a namespace of this process's own, so none outlives the test or shows
// outside it. The reason they cannot be made, or "".
std::string PrivateMountsRefused() {
  static const std::string refusal = [] {
    if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("mounts cannot be made private: ") + strerror(errno);
    return std::string();
  }();
  return refusal;
}

bool MountTmpfs(const fs::path& where, const std::string& size, bool read_only) {
  fs::create_directories(where);
  const std::string options = "size=" + size;
  if (mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
  return !read_only ||
         mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options.c_str()) == 0;
}

// Writes until the file system is full.
void Fill(const fs::path& file) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0644);
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  close(fd);
}

class ReplayOutputsTest : public testing::Test {
 protected:
  void SetUp() override { fs::copy_file(kShippedFont, dir_ / "scr13.fnt"); }
  void TearDown() override {
    for (const fs::path& mount_point : mounts_) umount2(mount_point.c_str(), MNT_DETACH);
  }

  // A tmpfs at `name` in the scratch folder, or a skip with the reason it cannot be had.
  bool Mount(const std::string& name, const std::string& size, bool read_only) {
    const std::string refusal = PrivateMountsRefused();
    if (!refusal.empty()) {
      skip_reason_ = refusal;
      return false;
    }
    if (!MountTmpfs(dir_ / name, size, read_only)) {
      skip_reason_ = "cannot mount a tmpfs: " + std::string(strerror(errno));
      return false;
    }
    mounts_.push_back(dir_ / name);
    return true;
  }

  ChildRun Run(const std::vector<std::string>& args, const std::string& keys = kKeys) {
    std::vector<std::string> argv = {kReplay};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild({.argv = argv,
                     .directory = dir_.path(),
                     .input = ChildInput::kFile,
                     .input_bytes = keys,
                     .collect_errors = true});
  }

  // As Run, with the keys waiting in a pipe that stays open: a tool that ran them would wait
  // there for more, so it must end without taking any. Gives back the keys it left unread.
  std::string UnreadKeysAfter(const std::vector<std::string>& args, ChildRun& run) {
    const fs::path fifo = dir_ / "keys";
    mkfifo(fifo.c_str(), 0600);
    const int keys = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    EXPECT_EQ(write(keys, kKeys.data(), kKeys.size()), static_cast<ssize_t>(kKeys.size()));
    std::vector<std::string> argv = {kReplay};
    argv.insert(argv.end(), args.begin(), args.end());
    run = RunChild({.argv = argv,
                    .body =
                        [] {
                          const int fd = open("keys", O_RDONLY);
                          dup2(fd, STDIN_FILENO);
                          close(fd);
                        },
                    .directory = dir_.path(),
                    .collect_errors = true});
    std::string unread(64, '\0');
    const ssize_t got = read(keys, unread.data(), unread.size());
    unread.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    close(keys);
    unlink(fifo.c_str());
    return unread;
  }

  ScratchDir dir_;
  std::vector<fs::path> mounts_;
  std::string skip_reason_;
};

struct RefusedCase {
  const char* what;
  std::vector<std::string> args;
  bool on_read_only_mount = false;  // "ro" is then a read-only file system
  const char* reason = "";          // what the complaint must end with, when it names a cause
};

// Each bad output is refused with status 2 before the first key is read, and nothing is written.
TEST_F(ReplayOutputsTest, RefusesABadOutputBeforeReadingAKey) {
  const std::string long_name = std::string(300, 'n') + ".png";
  const RefusedCase cases[] = {
      {"an empty argument", {"", "out.png"}},
      {"an empty --state", {"out.png", "--state", ""}},
      {"an empty --frames", {"out.png", "--frames", ""}},
      {"a name too long for its folder", {long_name}, false, ": File name too long\n"},
      {"--state naming OUT", {"out.png", "--state", "out.png"}},
      {"--state naming OUT another way", {"out.png", "--state", "./ro/../out.png"}},
      {"--frames naming OUT", {"out.png", "--frames", "out.png"}},
      {"--narration naming OUT", {"out.png", "--narration", "out.png"}},
      {"--narration naming --state", {"out.png", "--state", "s", "--narration", "./s"}},
      {"--narration among the frames", {"out.png", "--narration", "f/00002.png", "--frames", "f"}},
      {"OUT among the frames", {"frames/00001.png", "--frames", "frames"}},
      {"--frames into a read-only folder",
       {"out.png", "--frames", "ro"},
       true,
       ": Read-only file system\n"},
      {"OUT in a read-only folder", {"ro/out.png"}, true, ": Read-only file system\n"},
      {"OUT a folder", {"ro"}, false, ": it is a folder\n"},
  };
  fs::create_directory(dir_ / "ro");
  const std::set<std::string> before = Listing(dir_.path());
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.on_read_only_mount && !Mount("ro", "64k", true)) {
      std::cout << "skipped \"" << c.what << "\": " << skip_reason_ << "\n";
      continue;
    }
    ChildRun run;
    EXPECT_EQ(UnreadKeysAfter(c.args, run), kKeys);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("fieldmenu-replay: "), std::string::npos) << run.errors;
    EXPECT_TRUE(run.errors.ends_with(c.reason)) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(Listing(dir_.path()), before);
  }
}

// On a full file system every write fails: the files already there keep their bytes, and no
// partial or temporary file is left, with or without frames.
TEST_F(ReplayOutputsTest, FullFileSystemLeavesEveryOutputAsItWas) {
  if (!Mount("full", "256k", false)) GTEST_SKIP() << skip_reason_;
  const fs::path full = dir_ / "full";
  WriteFile(full / "out.png", "the old picture");
  WriteFile(full / "state.json", "the old state");
  Fill(full / "filler");
  const std::set<std::string> before = Listing(full);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"full/out.png", "--state", "full/state.json"},
        std::vector<std::string>{"full/out.png", "--state", "full/state.json", "--frames",
                                 "full/frames"},
        std::vector<std::string>{"full/new.png", "--state", "full/new.json"}}) {
    SCOPED_TRACE(args.back());
    const ChildRun run = Run(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(full / "out.png"), "the old picture");
    EXPECT_EQ(ReadFile(full / "state.json"), "the old state");
    EXPECT_EQ(Listing(full), before);
  }
}

// The same outputs with room to spare are all written, and no temporary file stays beside them.
TEST_F(ReplayOutputsTest, WritesEveryOutputWhereThereIsRoom) {
  const ChildRun run = Run({"out.png", "--state", "state.json", "--frames", "frames"});
  EXPECT_EQ(run.status, 0) << run.errors;
  std::set<std::string> expected = {"scr13.fnt", "out.png", "state.json", "frames"};
  for (std::size_t i = 1; i <= kKeys.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frames/%05zu.png", i);
    expected.insert(name);
  }
  EXPECT_EQ(Listing(dir_.path()), expected);
}

// A frame of an earlier run that a rename could not replace (a folder of a frame's name) is found
// before a key is read: the run is refused and the folder keeps every file as it was.
TEST_F(ReplayOutputsTest, AFrameFolderThatCannotTakeTheFramesIsLeftAsItWas) {
  fs::create_directories(dir_ / "fr" / "00002.png");
  WriteFile(dir_ / "fr" / "00001.png", "old1");
  const std::set<std::string> before = Listing(dir_.path());
  const ChildRun run = Run({"o.png", "--frames", "fr"}, "52");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("fr/00002.png"), std::string::npos) << run.errors;
  EXPECT_EQ(ReadFile(dir_ / "fr" / "00001.png"), "old1");
  EXPECT_EQ(Listing(dir_.path()), before);
}

// After a successful run the folder holds exactly its frames: an earlier, longer run's frames
// beyond them are gone, and files that are not frames stay.
TEST_F(ReplayOutputsTest, ASuccessfulRunReplacesEveryEarlierFrame) {
  fs::create_directory(dir_ / "fr");
  for (int number = 1; number <= 20; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "%05d.png", number);
    WriteFile(dir_ / "fr" / name, "stale");
  }
  WriteFile(dir_ / "fr" / "notes.txt", "mine");
  const ChildRun run = Run({"o.png", "--frames", "fr"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Listing(dir_ / "fr"),
            (std::set<std::string>{"00001.png", "00002.png", "00003.png", "notes.txt"}));
  EXPECT_NE(ReadFile(dir_ / "fr" / "00003.png"), "stale");
  EXPECT_EQ(ReadFile(dir_ / "fr" / "notes.txt"), "mine");
}

}  // namespace
