// Reading the one input file the program opens, with the host's open errors mapped to the
// program's failure messages.
#pragma once

#include <string>

// Opens `name` relative to the current directory, reads all its bytes and closes it again.
// Failures end the program: "File not found" (no such file, or a reason not listed), "Path/File
// access error" (access refused, or a directory), "Permission denied" (a lock held by another
// program), "Path not found" (a path component that is not a directory). The file is closed
// before any failure is reported.
std::string ReadInputFile(const char* name);

// Closes the file if one is open. ReadInputFile closes it itself on every way out, its own failure
// reports included; the host reset calls this to start clean.
void CloseInputFiles();
