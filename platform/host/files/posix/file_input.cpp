// The one input file: opened, checked for another program's lock, read a block at a time and
// closed, with each host error turned into the message the program reports.
//
// The report's message comes from a short table, so several host errors share one ("File not
// found" for running out of descriptors, say); standard error then names the host's own reason.
// A file that can keep a reader waiting (a FIFO with no writer yet, a terminal, a socket) is
// opened without waiting and, when it has nothing yet, says on standard error what it waits for;
// the wait sleeps with the display, so that a window close or a stop request ends the program
// the way it always does.
#include "platform/host/files/file_input.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/host/files/file_input_failures.h"
#include "platform/host/keys/posix/input_wait.h"
#include "platform/host/lifetime/ending.h"

namespace {

// Each failing step of opening and reading, for the fatal report.
using file_input_failures::kExclusiveLockHeld;
using file_input_failures::kIsDirectory;
using file_input_failures::kOpenFailed;
using file_input_failures::kReadFailed;
using file_input_failures::kReadOfDirectory;
using file_input_failures::kStatFailed;
using file_input_failures::kWriteLockHeld;

// How long one look at a waiting file sleeps when the display cannot sleep beside it.
constexpr int kWaitSlice_ms = 10;

struct {
  int fd = -1;
  bool holds_shared_lock = false;
  std::string name;        // as opened, for standard error
  const char* kind = "";   // what may keep the reader waiting; "" for a file that cannot
  bool told_wait = false;  // the wait has been announced
} input_file = {};

// One line on standard error, named by the program, put together from its pieces and written at
// once (standard error is unbuffered): not fprintf, whose formatting machinery would otherwise be
// linked into the page for these two lines alone.
void TellOnStandardError(std::initializer_list<std::string_view> pieces) {
  std::string line = program_invocation_short_name;
  for (const std::string_view piece : pieces) line += piece;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// The host's reason beside the report's message.
void TellReason(const char* what, int error) {
  TellOnStandardError({": ", what, ": ", std::strerror(error)});
}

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

const char* WaitingKind(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device such as a terminal";
  if (S_ISSOCK(mode)) return "a socket";
  return "";
}

void CheckOpenedFile(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    TellReason(input_file.name.c_str(), errno);
    Fail("File not found", kStatFailed);
  }
  input_file.kind = WaitingKind(info.st_mode);
  if (S_ISDIR(info.st_mode)) Fail("Path/File access error", kIsDirectory);
  if (WriteLockedElsewhere(fd)) Fail("Permission denied", kWriteLockHeld);
  if (ExclusivelyLockedElsewhere(fd)) Fail("Permission denied", kExclusiveLockHeld);
}

// Until the file has something to read (or has hung up), announcing the wait once. The display
// is pumped in between, which is where a window close or a stop request ends the program.
void WaitUntilReadable() {
  pollfd ready{input_file.fd, POLLIN, 0};
  if (poll(&ready, 1, 0) > 0) return;
  if (!input_file.told_wait) {
    input_file.told_wait = true;
    TellOnStandardError(
        {": waiting for ", input_file.name, " (", input_file.kind, ") to give the font"});
  }
  for (;;) {
    PumpDisplay(false);
    // Without a display there is nothing else to watch; one that cannot sleep beside the file
    // is looked at between short sleeps.
    if (PollBesideDisplay(ready, DisplayIsOpen() ? kWaitSlice_ms : -1) > 0) return;
  }
}

}  // namespace

void OpenInputFile(const char* name) {
  CloseInputFiles();
  // Never waits here: a FIFO's open would wait for a writer, and with no word of why. Nor may a
  // terminal opened here become the program's controlling one.
  const int fd = open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error != ENOENT) TellReason(name, error);
    Fail(OpenFailureMessage(error), kOpenFailed);
  }
  input_file.fd = fd;
  input_file.name = name;
  CheckOpenedFile(fd);
}

std::size_t ReadInputBlock(char* buffer, std::size_t capacity) {
  for (;;) {
    if (input_file.kind[0] != '\0') WaitUntilReadable();
    const ssize_t got = read(input_file.fd, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EISDIR) Fail("Path/File access error", kReadOfDirectory);
    if (errno == EINTR || errno == EAGAIN) continue;
    TellReason(input_file.name.c_str(), errno);
    Fail("File not found", kReadFailed);
  }
}

void CloseInputFiles() {
  if (input_file.fd < 0) return;
  if (input_file.holds_shared_lock) flock(input_file.fd, LOCK_UN);
  close(input_file.fd);
  input_file = {};
}
