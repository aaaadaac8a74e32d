// Screenshots never replace a file: a name already taken gets the next repeat number, so a held
// key or a quick second press keeps every picture.
//
// A name is taken only by the link that makes a finished picture appear: the picture is written
// into an unnamed file in the folder (O_TMPFILE) and linked under the first free name, which
// fails rather than replaces when something (a file, a planted symbolic link) is there. Where the
// file system has no unnamed files, the name is created with O_EXCL | O_NOFOLLOW and removed
// again when the picture cannot be written whole. Either way no link is followed, and a full disk
// or a file-size limit leaves no empty or partial file.
#include "platform/picture/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/host/files/xdg_folders.h"
#include "platform/picture/surface_png.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMostRepeats = 1000;

bool MakeFolder(const std::string& folder, std::string* error) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (!failure && fs::is_directory(folder, failure)) return true;
  *error = folder + ": " + (failure ? failure.message() : "not a folder");
  return false;
}

// The picture into `fd`, which stays open; the reason when it cannot be written whole.
bool WritePicture(int fd, std::string* reason) {
  const int stream_fd = dup(fd);
  std::FILE* file = stream_fd >= 0 ? fdopen(stream_fd, "wb") : nullptr;
  if (file == nullptr) {
    *reason = std::strerror(errno);
    if (stream_fd >= 0) close(stream_fd);
    return false;
  }
  const bool whole = WriteSurfacePngTo(file, reason);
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
                                               std::string* error) {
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
    const bool whole = WritePicture(fd, &reason);
    close(fd);
    if (whole) return name;
    unlinkat(folder_fd, name.c_str(), 0);
    *error = name + ": " + reason;
    return std::nullopt;
  }
  *error = "too many screenshots taken in one second";
  return std::nullopt;
}

std::optional<std::string> WriteUnderFreeName(int folder_fd, const std::tm& local_time,
                                              std::string* error) {
  const int fd = OpenUnnamedFile(folder_fd);
  if (fd < 0) return CreateUnderFreeName(folder_fd, local_time, error);
  std::string reason;
  std::optional<std::string> name;
  if (WritePicture(fd, &reason)) {
    name = LinkUnderFreeName(fd, folder_fd, local_time, error);
  } else {
    *error = ScreenshotName(local_time, 1) + ": " + reason;
  }
  close(fd);  // an unnamed file that was never linked goes with its last descriptor
  return name;
}

}  // namespace

std::string ScreenshotFolder(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  const std::string pictures = CurrentXdgFolders().pictures;
  if (pictures.empty()) return "";
  return (fs::path(pictures) / "fieldmenu").string();
}

std::string ScreenshotName(const std::tm& local_time, int repeat) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local_time);
  // Appended piece by piece rather than joined with "+": for "text" + a temporary string GCC 12's
  // optimiser warns of an overlap inside libstdc++ (-Wrestrict), which fails a Release build with
  // warnings as errors.
  std::string name = "fieldmenu-";
  name += stamp;
  if (repeat > 1) {
    name += '-';
    name += std::to_string(repeat);
  }
  name += ".png";
  return name;
}

bool WriteScreenshot(const std::string& chosen, std::time_t now, std::string* written,
                     std::string* error) {
  const std::string folder = ScreenshotFolder(chosen);
  if (folder.empty()) {
    *error = "no folder for screenshots: neither XDG_PICTURES_DIR nor HOME is set";
    return false;
  }
  if (!MakeFolder(folder, error)) return false;
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) {
    *error = folder + ": " + std::strerror(errno);
    return false;
  }
  std::tm local_time{};
  localtime_r(&now, &local_time);
  const std::optional<std::string> name = WriteUnderFreeName(folder_fd, local_time, error);
  close(folder_fd);
  if (!name) {
    *error = folder + ": " + *error;
    return false;
  }
  *written = (fs::path(folder) / *name).string();
  return true;
}
