// Reading the input file on real files: its bytes, and each host error's message, each case run
// in a child process that ends the real way.
#include "platform/file_input.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ending.h"
#include "platform/host_reset.h"
#include "tests/platform/host_test_support.h"

namespace {

using namespace host_test;

namespace fs = std::filesystem;

// Reads real files through ReadInputFile and checks the bytes returned, the message for each kind
// of failure, and that no descriptor stays open. A failing read ends its process, so most failures
// run in a child whose status and output are examined; locks are held by a further child that
// signals over pipes. The descriptor count includes the one used to list the directory, so only
// the difference between two counts means anything.
int OpenFdCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

class FileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/file_input_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // mkdtemp gives access to the owner alone. The added execute bits let a child running as
    // another user reach a file by name, so that the file's own mode decides.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ResetHost();
  }
  void TearDown() override {
    ResetHost();
    fs::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary that is destroyed at the end of this statement, so the bytes are
    // written out and the file closed before the path is returned.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }

  // The message of the report a child prints reading `path`, after checking it ended with 1.
  static std::string FailureOf(const std::string& path) {
    const ChildOutcome outcome = RunInChild([&path] { ReadInputFile(path.c_str()); });
    if (!outcome.exited || outcome.status != 1) return "status " + std::to_string(outcome.status);
    // Skips the two characters ahead of the message and stops at the marker. For "File not found"
    // the marker is at 16, which leaves 14 characters. Without a marker the whole rest is
    // returned, and the comparison shows it.
    return outcome.output.substr(2, outcome.output.find(" in module ") - 2);
  }

  fs::path dir_;
};

TEST_F(FileInputTest, ReadsEveryByteAndLeavesNoFileOpen) {
  // The explicit length of 12 keeps the zero byte and what follows it; a plain C string would end
  // after the line break.
  const std::string bytes = std::string("1,2\r\n\0\x1a tail", 12) + std::string(10000, 'x');
  const std::string path = Write("scr13.fnt", bytes);
  const int open_before = OpenFdCount();
  EXPECT_EQ(ReadInputFile(path.c_str()), bytes);
  EXPECT_EQ(ReadInputFile(Write("empty", "").c_str()), "");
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
  int status = 0;
  int open_before = 0;
  int open_after = 0;
  {
    // Both counts are taken while the capture is active, so its own descriptors cancel out. The
    // read runs in this process because a child's descriptors would vanish with it.
    CapturedStdout captured;
    open_before = OpenFdCount();
    status = ExitStatusOf([&path] { ReadInputFile(path.c_str()); });
    open_after = OpenFdCount();
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(open_after, open_before);
}

// Root reads anything, so the refusal is produced by a child that first becomes "nobody".
TEST_F(FileInputTest, RefusedAccessIsPathFileAccessError) {
  const std::string path = Write("secret", "1");
  fs::permissions(path, fs::perms::none);
  const passwd* nobody = getpwnam("nobody");
  const ChildOutcome outcome = RunInChild([&] {
    // The group is changed first, since a process that has given up root may no longer change it.
    // Statuses 77 and 78 stand apart from the 1 of a real failure and turn into skips.
    if (geteuid() == 0 &&
        (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0))
      _exit(77);
    if (access(path.c_str(), R_OK) == 0) _exit(78);
    ReadInputFile(path.c_str());
  });
  if (outcome.status == 77) GTEST_SKIP() << "cannot drop root privileges to produce EACCES";
  if (outcome.status == 78) GTEST_SKIP() << "this user can still read a mode 000 file";
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, FatalReportLine("Path/File access error", {0x1A07, 0x0114}));
}

// Holds a lock on `path` in a child process until the returned pipe is closed.
struct LockHolder {
  pid_t pid = -1;
  int release_fd = -1;
  // Closing the pipe must come before the wait, because the child exits only at end of file. After
  // the wait its lock is gone and the next case can take its own.
  ~LockHolder() {
    close(release_fd);
    waitpid(pid, nullptr, 0);
  }
};

enum class LockKind { kFcntlWrite, kFcntlRead, kFlockExclusive, kFlockShared };

// Returns nothing because the ASSERT macros need a void function, so the result goes into
// `holder`. The parent blocks until the child has answered, which means the lock is in place on
// return.
void HoldLock(LockHolder& holder, const std::string& path, LockKind kind) {
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  // Empties the output buffer so that the child does not start with a copy of unwritten text.
  std::fflush(stdout);
  holder.pid = fork();
  if (holder.pid == 0) {
    // A write lock through fcntl needs a descriptor open for writing. Start and length stay zero
    // in the structure below, which covers the whole file.
    const int fd = open(path.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_whence = SEEK_SET;
    lock.l_type = kind == LockKind::kFcntlWrite ? F_WRLCK : F_RDLCK;
    bool locked = false;
    if (kind == LockKind::kFcntlWrite || kind == LockKind::kFcntlRead)
      locked = fcntl(fd, F_SETLK, &lock) == 0;
    else
      locked = flock(fd, kind == LockKind::kFlockExclusive ? LOCK_EX : LOCK_SH) == 0;
    const char answer = locked ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(2);
    char byte;
    // The child inherited this write end as well; while it held a copy, its own read would never
    // see end of file.
    close(release[1]);
    while (read(release[0], &byte, 1) > 0) {
    }
    _exit(0);
  }
  // With this copy closed, a child that dies without answering gives the read below an end of file
  // instead of a hang.
  close(ready[1]);
  close(release[0]);
  holder.release_fd = release[1];
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  ASSERT_EQ(answer, 'y');
}

TEST_F(FileInputTest, AnotherProcessLockForWritingIsPermissionDenied) {
  // A null message means the lock must not hinder reading, and the file is then read in this
  // process.
  const struct {
    LockKind kind;
    const char* message;
  } cases[] = {{LockKind::kFcntlWrite, "Permission denied"},
               {LockKind::kFlockExclusive, "Permission denied"},
               {LockKind::kFcntlRead, nullptr},
               {LockKind::kFlockShared, nullptr}};
  const std::string path = Write("locked", "7,8");
  for (const auto& c : cases) {
    LockHolder holder;
    HoldLock(holder, path, c.kind);
    if (c.message != nullptr) {
      EXPECT_EQ(FailureOf(path), c.message) << static_cast<int>(c.kind);
    } else {
      EXPECT_EQ(ReadInputFile(path.c_str()), "7,8") << static_cast<int>(c.kind);
    }
  }
}

}  // namespace
