// fieldmenu-replay's outputs are whole or absent: an output that cannot be written is refused
// before a single key is read, and a write that fails on a full file system leaves neither a
// partial file nor a changed one. Read-only and full file systems are small tmpfs mounts made in
// a mount namespace of this test's own; where that is not allowed those cases are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";
const std::string kKeys = "22+";  // down, down, quit: three keys, three frames

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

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

struct ReplayRun {
  int status = -1;
  std::string out;
  off_t keys_read = -1;  // bytes the tool took from its key input
};

class ReplayOutputsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fieldmenu-outputs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::copy_file(kShippedFont, dir_ / "scr13.fnt");
    WriteFile(dir_ / "keys", kKeys);
  }
  void TearDown() override {
    for (const fs::path& mount_point : mounts_) umount2(mount_point.c_str(), MNT_DETACH);
    fs::remove_all(dir_);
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

  // The tool in the scratch folder with `args`, its keys from a file whose offset it shares with
  // this process, so that what it read shows afterwards.
  ReplayRun Run(const std::vector<std::string>& args) {
    const int keys = open((dir_ / "keys").c_str(), O_RDONLY);
    int out_pipe[2];
    if (keys < 0 || pipe(out_pipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(keys, STDIN_FILENO);
      dup2(out_pipe[1], STDOUT_FILENO);
      close(out_pipe[0]);
      close(out_pipe[1]);
      if (chdir(dir_.c_str()) != 0) _exit(126);
      std::vector<char*> argv{const_cast<char*>(kReplay.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out_pipe[1]);
    ReplayRun run;
    char buffer[512];
    for (ssize_t n; (n = read(out_pipe[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, n);
    close(out_pipe[0]);
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
    run.keys_read = lseek(keys, 0, SEEK_CUR);
    close(keys);
    return run;
  }

  fs::path dir_;
  std::vector<fs::path> mounts_;
  std::string skip_reason_;
};

struct RefusedCase {
  const char* what;
  std::vector<std::string> args;
  bool on_read_only_mount = false;  // "ro" is then a read-only file system
};

// Each bad output is refused with status 2 before the first key is read, and nothing is written.
TEST_F(ReplayOutputsTest, RefusesABadOutputBeforeReadingAKey) {
  const std::string long_name = std::string(300, 'n') + ".png";
  const RefusedCase cases[] = {
      {"an empty argument", {"", "out.png"}},
      {"an empty --state", {"out.png", "--state", ""}},
      {"an empty --frames", {"out.png", "--frames", ""}},
      {"a name too long for its folder", {long_name}},
      {"--state naming OUT", {"out.png", "--state", "out.png"}},
      {"--state naming OUT another way", {"out.png", "--state", "./ro/../out.png"}},
      {"--frames naming OUT", {"out.png", "--frames", "out.png"}},
      {"OUT among the frames", {"frames/00001.png", "--frames", "frames"}},
      {"--frames into a read-only folder", {"out.png", "--frames", "ro"}, true},
      {"OUT in a read-only folder", {"ro/out.png"}, true},
  };
  fs::create_directory(dir_ / "ro");
  const std::set<std::string> before = Listing(dir_);
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.on_read_only_mount && !Mount("ro", "64k", true)) {
      std::cout << "skipped \"" << c.what << "\": " << skip_reason_ << "\n";
      continue;
    }
    const ReplayRun run = Run(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.keys_read, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Listing(dir_), before);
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
    const ReplayRun run = Run(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(full / "out.png"), "the old picture");
    EXPECT_EQ(ReadFile(full / "state.json"), "the old state");
    EXPECT_EQ(Listing(full), before);
  }
}

// The same outputs with room to spare are all written, and no temporary file stays beside them.
TEST_F(ReplayOutputsTest, WritesEveryOutputWhereThereIsRoom) {
  const ReplayRun run = Run({"out.png", "--state", "state.json", "--frames", "frames"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.keys_read, static_cast<off_t>(kKeys.size()));
  std::set<std::string> expected = {"scr13.fnt", "keys", "out.png", "state.json", "frames"};
  for (std::size_t i = 1; i <= kKeys.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frames/%05zu.png", i);
    expected.insert(name);
  }
  EXPECT_EQ(Listing(dir_), expected);
}

}  // namespace
