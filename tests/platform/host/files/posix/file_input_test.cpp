// Reading the input file on real files: its bytes, and each host error's message, each case run
// in a child process that ends the real way.
#include "platform/host/files/file_input.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/host/host_reset.h"
#include "platform/host/lifetime/ending.h"
#include "tests/platform/host/host_test_support.h"
#include "tests/support/body_end.h"
#include "tests/support/child_process.h"
#include "tests/support/lock_holder.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace host_test;

namespace fs = std::filesystem;

// Every byte of `path`, read the way the font loader reads: opened, taken block by block, closed.
std::string ReadWhole(const std::string& path) {
  OpenInputFile(path.c_str());
  std::string bytes;
  char block[1000];
  for (std::size_t got; (got = ReadInputBlock(block, sizeof block)) > 0;) bytes.append(block, got);
  CloseInputFiles();
  return bytes;
}

int OpenFdCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

class FileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.OpenToAllUsers();  // so that a child dropped to another user reaches its files
    ResetHost();
  }
  void TearDown() override { ResetHost(); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    return WriteFile(dir_ / name, bytes).string();
  }

  // The message of the report a child prints reading `path`, after checking it ended with 1.
  static std::string FailureOf(const std::string& path) {
    const ChildRun outcome = RunInChild([&path] { ReadWhole(path); });
    if (!outcome.exited || outcome.status != 1) return "status " + std::to_string(outcome.status);
    return outcome.output.substr(2, outcome.output.find(" in module ") - 2);
  }

  ScratchDir dir_;
};

TEST_F(FileInputTest, ReadsEveryByteAndLeavesNoFileOpen) {
  const std::string bytes = std::string("1,2\r\n\0\x1a tail", 12) + std::string(10000, 'x');
  const std::string path = Write("scr13.fnt", bytes);
  const int open_before = OpenFdCount();
  EXPECT_EQ(ReadWhole(path), bytes);
  EXPECT_EQ(ReadWhole(Write("empty", "")), "");
  EXPECT_EQ(OpenFdCount(), open_before);
}

TEST_F(FileInputTest, OpenErrorsMapToTheirMessages) {
  Write("plain", "1");
  fs::create_directory(PathOf("folder"));
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {PathOf("missing"), "File not found"},
      {PathOf("missing_dir/scr13.fnt"), "File not found"},
      {PathOf("folder"), "Path/File access error"},
      {PathOf("plain/scr13.fnt"), "Path not found"},
      {PathOf(std::string(300, 'n')), "File not found"},  // a reason not listed: name too long
  };
  for (const auto& c : cases) EXPECT_EQ(FailureOf(c.path), c.message) << c.path;
}

TEST_F(FileInputTest, FailureClosesTheFile) {
  fs::create_directory(PathOf("folder"));
  const std::string path = PathOf("folder");
  const int open_before = OpenFdCount();
  EXPECT_EQ(EndOf([&path] { ReadWhole(path); }).status, 1);
  EXPECT_EQ(OpenFdCount(), open_before);
}

// Root reads anything, so the refusal is produced by a child that first becomes "nobody".
TEST_F(FileInputTest, RefusedAccessIsPathFileAccessError) {
  const std::string path = Write("secret", "1");
  fs::permissions(path, fs::perms::none);
  const std::optional<UserIds> nobody = NobodyIds();
  if (geteuid() == 0 && !nobody) GTEST_SKIP() << "no user nobody to drop root for";
  const ChildRun outcome = RunInChild([&] {
    if (geteuid() == 0) BecomeUser(*nobody);
    if (access(path.c_str(), R_OK) == 0) _exit(78);
    ReadWhole(path);
  });
  if (outcome.status == kChildSetupFailed) GTEST_SKIP() << "cannot drop root to produce EACCES";
  if (outcome.status == 78) GTEST_SKIP() << "this user can still read a mode 000 file";
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, FatalReportLine("Path/File access error", {0x1A07, 0x0114}));
}

TEST_F(FileInputTest, AnotherProcessLockForWritingIsPermissionDenied) {
  const struct {
    LockKind kind;
    const char* message;
  } cases[] = {{LockKind::kFcntlWrite, "Permission denied"},
               {LockKind::kFlockExclusive, "Permission denied"},
               {LockKind::kFcntlRead, nullptr},
               {LockKind::kFlockShared, nullptr}};
  const std::string path = Write("locked", "7,8");
  for (const auto& c : cases) {
    const LockHolder holder(path, c.kind);
    ASSERT_TRUE(holder.holding()) << static_cast<int>(c.kind);
    if (c.message != nullptr) {
      EXPECT_EQ(FailureOf(path), c.message) << static_cast<int>(c.kind);
    } else {
      EXPECT_EQ(ReadWhole(path), "7,8") << static_cast<int>(c.kind);
    }
  }
}

// The report keeps the table's message; standard error names the host's own reason, which the
// table folds into "File not found" (here: out of descriptors, a name too long).
TEST_F(FileInputTest, StandardErrorNamesTheRealReasonBesideTheReport) {
  const std::string plain = Write("plain", "1");
  const struct {
    const char* what;
    std::function<void()> body;
    const char* reason;
  } cases[] = {
      {"out of descriptors",
       [&plain] {
         // Descriptors go from the lowest free number, so a limit of that number leaves none.
         const int lowest_free = dup(STDIN_FILENO);
         close(lowest_free);
         const rlimit none_left{static_cast<rlim_t>(lowest_free), 1024};
         setrlimit(RLIMIT_NOFILE, &none_left);
         ReadWhole(plain);
       },
       "Too many open files"},
      {"a name too long", [this] { ReadWhole(PathOf(std::string(300, 'n'))); },
       "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ChildRun run = RunChild({.body = FromFreshHost(c.body), .collect_errors = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, FatalReportLine("File not found", {0x1A07, 0x0114}));
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
  }
}

}  // namespace
