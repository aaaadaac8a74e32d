// Screenshots never replace a file: a name already taken gets the next repeat number, so a held
// key or a quick second press keeps every picture.
//
// A name is taken only by the link that makes a finished picture appear: the picture is written
// into an unnamed file in the folder (O_TMPFILE) and linked under the first free name, which
// fails rather than replaces when something (a file, a planted symbolic link) is there. Where the
// file system has no unnamed files, the name is created with O_EXCL | O_NOFOLLOW and removed
// again when the picture cannot be written whole. Either way no link is followed, and a full disk
// or a file-size limit leaves no empty or partial file.
#include "platform/picture/screenshot_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/picture/screenshot_file.h"
#include "platform/picture/surface_png.h"

namespace {

constexpr int kMostRepeats = 1000;

// The picture into `fd`, which stays open; the reason when it cannot be written whole.
bool WritePicture(int fd, PictureScale scale, std::string* reason) {
  const int stream_fd = dup(fd);
  std::FILE* file = stream_fd >= 0 ? fdopen(stream_fd, "wb") : nullptr;
  if (file == nullptr) {
    *reason = std::strerror(errno);
    if (stream_fd >= 0) close(stream_fd);
    return false;
  }
  const bool whole = WriteSurfacePngTo(file, reason, scale);
  const int close_errno = std::fclose(file) == 0 ? 0 : errno;
  if (whole && close_errno != 0) *reason = std::strerror(close_errno);
  return whole && close_errno == 0;
}

// An unnamed file in the folder, or -1 where the file system or the kernel has none, or where no
// /proc is mounted through which it could be linked.
int OpenUnnamedFile(int folder_fd) {
#ifdef O_TMPFILE
  if (access("/proc/self/fd", X_OK) != 0) return -1;
  return openat(folder_fd, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
#else
  (void)folder_fd;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Gives the written unnamed file its first free name; EEXIST means a name was taken meanwhile.
std::optional<std::string> LinkUnderFreeName(int fd, int folder_fd, const std::tm& local_time,
                                             std::string* error) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int repeat = 1; repeat <= kMostRepeats; ++repeat) {
    const std::string name = ScreenshotName(local_time, repeat);
    if (linkat(AT_FDCWD, self.c_str(), folder_fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return name;
    if (errno != EEXIST) {
      *error = name + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  *error = "too many screenshots taken in one second";
  return std::nullopt;
}

// The fallback: the name made with O_EXCL, so that nothing there is opened or followed, and
// removed again when the picture does not get written whole.
std::optional<std::string> CreateUnderFreeName(int folder_fd, const std::tm& local_time,
                                               PictureScale scale, std::string* error) {
  for (int repeat = 1; repeat <= kMostRepeats; ++repeat) {
    const std::string name = ScreenshotName(local_time, repeat);
    const int fd =
        openat(folder_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      *error = name + ": " + std::strerror(errno);
      return std::nullopt;
    }
    std::string reason;
    const bool whole = WritePicture(fd, scale, &reason);
    close(fd);
    if (whole) return name;
    unlinkat(folder_fd, name.c_str(), 0);
    *error = name + ": " + reason;
    return std::nullopt;
  }
  *error = "too many screenshots taken in one second";
  return std::nullopt;
}

std::optional<std::string> WriteInFolder(int folder_fd, const std::tm& local_time,
                                         PictureScale scale, std::string* error) {
  const int fd = OpenUnnamedFile(folder_fd);
  if (fd < 0) return CreateUnderFreeName(folder_fd, local_time, scale, error);
  std::string reason;
  std::optional<std::string> name;
  if (WritePicture(fd, scale, &reason)) {
    name = LinkUnderFreeName(fd, folder_fd, local_time, error);
  } else {
    *error = ScreenshotName(local_time, 1) + ": " + reason;
  }
  close(fd);  // an unnamed file that was never linked goes with its last descriptor
  return name;
}

}  // namespace

std::optional<std::string> WriteUnderFreeName(const std::string& folder, PictureScale scale,
                                              std::time_t now, std::string* error) {
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) {
    *error = std::strerror(errno);
    return std::nullopt;
  }
  std::tm local_time{};
  localtime_r(&now, &local_time);
  const std::optional<std::string> name = WriteInFolder(folder_fd, local_time, scale, error);
  close(folder_fd);
  return name;
}
