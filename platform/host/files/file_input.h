// Reading the one input file the program opens, with the host's open errors mapped to the
// program's failure messages.
#pragma once

#include <cstddef>

// Opens `name` relative to the current directory for reading, as the one open file. Failures end
// the program: "File not found" (no such file, or a reason not listed), "Path/File access error"
// (access refused, or a directory), "Permission denied" (a lock held by another program), "Path
// not found" (a path component that is not a directory). The file is closed before any failure
// is reported.
void OpenInputFile(const char* name);

// Reads the open file's next bytes into `buffer`, at most `capacity`, and returns how many; 0 at
// its end. Whatever the source, nothing is kept here between calls. A read error ends the program
// ("Path/File access error" for a directory, "File not found" otherwise), the file closed first.
std::size_t ReadInputBlock(char* buffer, std::size_t capacity);

// Closes the file if one is open: the reader when it is done, or before it reports a failure
// found in the file's data; the host reset calls this to start clean.
void CloseInputFiles();
