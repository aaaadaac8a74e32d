// On Windows through the system's own UTF-8 converter, as every other name the program hands to
// Windows: a byte that is not UTF-8, or a lone surrogate in a name read from a folder, becomes
// U+FFFD instead of the exception libstdc++'s u8string conversions throw.
#include "platform/host/files/path_text.h"

#include "platform/host/files/windows/wide_text.h"

std::filesystem::path PathOfText(std::string_view text) {
  return std::filesystem::path(WideText(text));
}

std::string TextOfPath(const std::filesystem::path& path) {
  return Utf8Text(path.native());
}
