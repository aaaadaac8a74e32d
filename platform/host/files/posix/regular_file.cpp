// A regular file opened without waiting, checked by its descriptor so that what is read is what
// was checked.
#include "platform/host/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

}  // namespace

RegularFile OpenRegularFile(const std::string& path) {
  // Opened without waiting, so that a FIFO with no writer is seen for what it is rather than
  // holding up the start; only a regular file is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // A path that cannot exist (too long for the system) names no file either.
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return {nullptr, true, {}};
    return {nullptr, false, std::string("cannot be opened: ") + std::strerror(errno)};
  }
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    const int error = errno;
    close(fd);
    return {nullptr, false, std::string("cannot be read: ") + std::strerror(error)};
  }
  if (!S_ISREG(status.st_mode)) {
    close(fd);
    return {nullptr, false,
            std::string("is ") + KindOfFile(status.st_mode) + ", not a regular file"};
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "r");
  if (file == nullptr) {
    close(fd);
    return {nullptr, false, "cannot be read: out of memory"};
  }
  return {file, false, {}};
}
