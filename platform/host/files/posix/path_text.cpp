// On POSIX a path is its bytes: nothing to convert, whatever their encoding.
#include "platform/host/files/path_text.h"

std::filesystem::path PathOfText(std::string_view text) {
  return std::filesystem::path(text);
}

std::string TextOfPath(const std::filesystem::path& path) {
  return path.native();
}
