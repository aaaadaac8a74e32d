// Linux names the running executable in /proc; elsewhere the link is missing and the path empty.
#include "platform/host/files/executable_path.h"

#include <filesystem>
#include <system_error>

std::string ExecutablePath() {
  std::error_code failure;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", failure);
  return failure ? std::string() : path.string();
}
