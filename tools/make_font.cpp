// make-font SOURCE OUT: turns the font's ASCII-art source into the font file the program loads.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/font_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-font assets/font.txt scr13.fnt\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "make-font: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  std::string text;
  std::string error;
  if (!FontSourceToFile(source.str(), &text, &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "make-font: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
