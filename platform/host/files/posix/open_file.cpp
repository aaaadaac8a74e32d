// POSIX names are bytes: they go to the system as they are.
#include "platform/host/files/open_file.h"

#include <fcntl.h>

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

int CreateFileForWriting(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}
