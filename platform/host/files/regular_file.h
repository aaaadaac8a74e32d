// Opening a file to read only when it is a regular file: a folder, a FIFO or a device named where
// a file is expected is refused for what it is, and opening never waits (a FIFO with no writer).
#pragma once

#include <cstdio>
#include <string>

struct RegularFile {
  std::FILE* file = nullptr;  // open for reading when not null; the caller closes it
  bool missing = false;       // nothing there (or a path that cannot exist)
  std::string fault;          // otherwise why not: "cannot be opened: ...", "is a folder, ..."
};

RegularFile OpenRegularFile(const std::string& path);
