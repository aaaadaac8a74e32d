// make-font SOURCE OUT: turns the font's ASCII-art source into the font file the program loads.
// make-font --built-in SOURCE OUT.cpp: the same glyphs as the table compiled into the program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/font_source.h"

namespace {

constexpr std::string_view kUsage =
    "usage: make-font assets/font.txt scr13.fnt\n"
    "       make-font --built-in assets/font.txt platform/draw/built_in_font.cpp\n";

bool ReadSource(const char* path, std::string* source) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  *source = bytes.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool built_in = argc == 4 && std::string_view(argv[1]) == "--built-in";
  if (argc != 3 && !built_in) {
    std::cerr << kUsage;
    return 2;
  }
  const char* source_path = argv[argc - 2];
  const char* out_path = argv[argc - 1];
  std::string source;
  if (!ReadSource(source_path, &source)) {
    std::cerr << "make-font: cannot read " << source_path << "\n";
    return 1;
  }
  GlyphMasks masks;
  std::string error;
  if (!ParseFontSource(source, &masks, &error)) {
    std::cerr << source_path << ": " << error << "\n";
    return 1;
  }
  errno = 0;
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out << (built_in ? BuiltInFontCppText(masks) : FontFileText(masks));
  out.close();
  if (!out) {
    // The stream keeps no reason of its own; the last system call's is the one that failed.
    std::cerr << "make-font: cannot write " << out_path << ": "
              << (errno != 0 ? std::strerror(errno) : "write failed") << "\n";
    return 1;
  }
  return 0;
}
