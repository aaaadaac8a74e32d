// The one input file: opened, checked for another program's lock, read a block at a time and
// closed, with each host error turned into the message the program reports.
#include "platform/host/file_input.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/ending.h"

namespace {

// Each failing step of opening and reading, for the fatal report.
constexpr FailurePlace kOpenFailed{0x1A07, 0x0114};
constexpr FailurePlace kStatFailed{0x1A07, 0x0139};
constexpr FailurePlace kIsDirectory{0x1A07, 0x0147};
constexpr FailurePlace kWriteLockHeld{0x1A07, 0x0162};
constexpr FailurePlace kExclusiveLockHeld{0x1A07, 0x0178};
constexpr FailurePlace kReadFailed{0x1A07, 0x01A3};
constexpr FailurePlace kReadOfDirectory{0x1A07, 0x01A9};

struct {
  int fd = -1;
  bool holds_shared_lock = false;
} input_file = {};

// The file is closed before the report, so the ending code need not know of files.
[[noreturn]] void Fail(std::string_view message, FailurePlace place) {
  CloseInputFiles();
  FatalReport(message, place);
}

// Refused access and a directory are one message; a missing directory on the path another; any
// reason not named here reads as the file not being there.
const char* OpenFailureMessage(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
      return "Path/File access error";
    case ENOTDIR:
      return "Path not found";
    default:
      return "File not found";
  }
}

// A record lock for writing, taken by another process with fcntl.
bool WriteLockedElsewhere(int fd) {
  struct flock probe {};
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;  // the whole file
  if (fcntl(fd, F_GETLK, &probe) != 0) return false;
  return probe.l_type != F_UNLCK;
}

// An exclusive flock held by another open of the file. The shared lock taken here is kept for
// the read and released on close, so no writer locks the file halfway through.
bool ExclusivelyLockedElsewhere(int fd) {
  if (flock(fd, LOCK_SH | LOCK_NB) == 0) {
    input_file.holds_shared_lock = true;
    return false;
  }
  return errno == EWOULDBLOCK;
}

void CheckOpenedFile(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) Fail("File not found", kStatFailed);
  if (S_ISDIR(info.st_mode)) Fail("Path/File access error", kIsDirectory);
  if (WriteLockedElsewhere(fd)) Fail("Permission denied", kWriteLockHeld);
  if (ExclusivelyLockedElsewhere(fd)) Fail("Permission denied", kExclusiveLockHeld);
}

}  // namespace

void OpenInputFile(const char* name) {
  CloseInputFiles();
  const int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(OpenFailureMessage(errno), kOpenFailed);
  input_file.fd = fd;
  CheckOpenedFile(fd);
}

std::size_t ReadInputBlock(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = read(input_file.fd, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EISDIR) Fail("Path/File access error", kReadOfDirectory);
    if (errno != EINTR) Fail("File not found", kReadFailed);
  }
}

void CloseInputFiles() {
  if (input_file.fd < 0) return;
  if (input_file.holds_shared_lock) flock(input_file.fd, LOCK_UN);
  close(input_file.fd);
  input_file.fd = -1;
  input_file.holds_shared_lock = false;
}
