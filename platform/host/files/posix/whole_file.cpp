// The temporary file made by mkstemp beside the target (".NAME-XXXXXX"), renamed over it.
#include "platform/host/files/whole_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string* reason) {
  const std::filesystem::path target(path);
  // Appended piece by piece: GCC 12 at -O3 takes "." + string for an overlapping copy
  // (a false -Wrestrict).
  std::string name = ".";
  name += target.filename().string();
  name += "-XXXXXX";
  std::string temp = (target.parent_path() / name).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    *reason = std::strerror(errno);
    return false;
  }
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const int write_errno = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    *reason = std::strerror(written ? errno : write_errno);
    unlink(temp.c_str());
    return false;
  }
  return true;
}
