// fieldmenu-replay under the limits and signals of its host: a file-size limit makes a write fail
// (status 2, nothing left) instead of killing the tool; a 64 KiB stack is enough for a whole run;
// a signal that ends a run removes what it had staged and the folders it made; and a frames
// folder changed under a run is left as it is then.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    names.insert(fs::relative(entry.path(), dir).string());
  return names;
}

// The limit is set in the child just before the tool starts; the tool inherits it.
std::function<void()> WithLimit(int resource, rlim_t limit) {
  return [resource, limit] {
    const rlimit value{limit, limit};
    if (setrlimit(resource, &value) != 0) _exit(kChildSetupFailed);
  };
}

class ReplayLimitsTest : public testing::Test {
 protected:
  void SetUp() override { fs::copy_file(kShippedFont, dir_ / "scr13.fnt"); }

  ChildRun Run(const std::vector<std::string>& args, const std::string& keys,
               std::function<void()> before) {
    std::vector<std::string> argv = {kReplay};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild({.argv = argv,
                     .body = std::move(before),
                     .directory = dir_.path(),
                     .input = ChildInput::kFile,
                     .input_bytes = keys,
                     .collect_errors = true});
  }

  ScratchDir dir_;
};

// A picture is larger than 1 KiB, so every run below fails on its first write: by default that
// would be SIGXFSZ, a killed tool and its temporary files left behind.
TEST_F(ReplayLimitsTest, FileSizeLimitIsAWriteFailureThatLeavesNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"o.png"},
      {"o.png", "--state", "s.json"},
      {"o.png", "--gif", "g.gif"},
      {"o.png", "--frames", "made/below/frames"},
  };
  const std::set<std::string> before = Listing(dir_.path());
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args.back());
    const ChildRun run = Run(args, "52", WithLimit(RLIMIT_FSIZE, 1024));
    EXPECT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("File too large"), std::string::npos) << run.errors;
    EXPECT_EQ(Listing(dir_.path()), before);
  }
}

// Every key the menus act on, through both lists, under the smallest stack limit asked for. A
// limit for the program as it is built to run: AddressSanitizer's frames are several times larger.
TEST_F(ReplayLimitsTest, ASixtyFourKibibyteStackIsEnough) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's stack frames do not fit the limit of the program itself";
#endif
  const ChildRun run = Run({"o.png", "--frames", "frames", "--gif", "g.gif"}, "52682255+2555+2222+",
                           WithLimit(RLIMIT_STACK, 64 * 1024));
  EXPECT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(dir_ / "o.png"));
}

// The largest resident size any child of this test has had so far, in KiB.
long LargestChildKib() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// Moves round the main menu, none of which ends the run: one frame each.
std::string MenuMoves(std::size_t count) {
  std::string keys;
  while (keys.size() < count) keys += "2846";
  keys.resize(count);
  return keys;
}

// Putting the frames in place keeps no list of them, so ten times the keys take no more memory
// (each frame once cost about 0.8 KiB until the end). AddressSanitizer keeps freed memory aside.
TEST_F(ReplayLimitsTest, ManyFramesNeedNoMoreMemoryThanAFew) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's quarantine holds freed memory, so the size grows anyway";
#endif
  // The earlier run's frames too are moved aside, and back on a failure, without a list.
  const ChildRun few = Run({"o.png", "--frames", "few"}, MenuMoves(800), nullptr);
  ASSERT_EQ(few.status, 0) << few.errors;
  const long few_kib = LargestChildKib();
  const ChildRun many = Run({"o.png", "--frames", "many"}, MenuMoves(8000), nullptr);
  ASSERT_EQ(many.status, 0) << many.errors;
  EXPECT_TRUE(fs::exists(dir_ / "many" / "08000.png"));
  EXPECT_LT(LargestChildKib(), few_kib + 2048) << "KiB with 800 keys: " << few_kib;
}

// The keys come through a FIFO this side holds open, so that a run waits for more after them, with
// its frames staged, until the test lets it go on.
class WaitingRun {
 public:
  WaitingRun(const fs::path& dir, const std::vector<std::string>& args, const std::string& keys)
      : dir_(dir), fifo_(dir / "keys") {
    mkfifo(fifo_.c_str(), 0600);
    keys_ = open(fifo_.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_EQ(write(keys_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    std::vector<std::string> argv = {kReplay};
    argv.insert(argv.end(), args.begin(), args.end());
    child_.emplace(ChildSetup{.argv = argv,
                              .body =
                                  [] {
                                    const int fd = open("keys", O_RDONLY);
                                    dup2(fd, STDIN_FILENO);
                                    close(fd);
                                  },
                              .directory = dir,
                              .collect_errors = true});
  }
  ~WaitingRun() {
    child_.reset();
    if (keys_ >= 0) close(keys_);
    unlink(fifo_.c_str());
  }

  // Until `count` frames are staged somewhere below `folder`.
  bool Staged(const fs::path& folder, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int seen = 0;
      std::error_code ignored;
      for (fs::recursive_directory_iterator entry(dir_ / folder, ignored), end;
           !ignored && entry != end; entry.increment(ignored))
        seen += entry->path().extension() == ".png";
      if (seen >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // The end of the keys: the run ends as its input does.
  void EndKeys() {
    close(keys_);
    keys_ = -1;
  }
  ChildProcess& child() { return *child_; }

 private:
  fs::path dir_;
  fs::path fifo_;
  int keys_ = -1;
  std::optional<ChildProcess> child_;
};

TEST_F(ReplayLimitsTest, ASignalRemovesWhatTheRunStagedAndTheFoldersItMade) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGIO}) {
    SCOPED_TRACE(strsignal(signal_number));
    const std::set<std::string> before = Listing(dir_.path());
    {
      WaitingRun run(dir_.path(),
                     {"o.png", "--state", "s.json", "--gif", "g.gif", "--frames", "new/frames"},
                     "5222");
      ASSERT_TRUE(run.Staged("new", 4));
      run.child().Signal(signal_number);
      const std::optional<ChildEnd> end = run.child().WaitForEnd(std::chrono::seconds(10));
      ASSERT_TRUE(end);
      EXPECT_FALSE(end->exited);
      EXPECT_EQ(end->signal, signal_number);
    }
    EXPECT_EQ(Listing(dir_.path()), before);
  }
}

// A folder of a frame's name made during the run cannot take its frame: the run fails at the end
// and the folder keeps everything in it, the earlier frames and the planted folder's contents.
TEST_F(ReplayLimitsTest, AFrameFolderChangedDuringTheRunIsLeftAsItIs) {
  fs::create_directory(dir_ / "fr");
  WriteFile(dir_ / "fr" / "00001.png", "old1");
  WaitingRun run(dir_.path(), {"o.png", "--frames", "fr"}, "522");
  ASSERT_TRUE(run.Staged("fr", 1 + 3));
  fs::create_directory(dir_ / "fr" / "00002.png");
  WriteFile(dir_ / "fr" / "00002.png" / "keep", "kept");
  run.EndKeys();
  const std::optional<ChildEnd> end = run.child().WaitForEnd(std::chrono::seconds(10));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 2);
  EXPECT_EQ(ReadFile(dir_ / "fr" / "00001.png"), "old1");
  EXPECT_EQ(ReadFile(dir_ / "fr" / "00002.png" / "keep"), "kept");
  EXPECT_EQ(Listing(dir_ / "fr"),
            (std::set<std::string>{"00001.png", "00002.png", "00002.png/keep"}))
      << run.child().errors();
  EXPECT_FALSE(fs::exists(dir_ / "o.png"));
}

}  // namespace
