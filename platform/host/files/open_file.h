// Opening a file by its UTF-8 name, the same on every system: Windows' narrow calls would read
// the name in the local code page, so there the wide ones are used.
#pragma once

#include <cstdio>
#include <string>

// std::fopen's meaning and modes; the file's bytes are never translated ("b" is implied).
std::FILE* OpenFile(const std::string& path, const char* mode);

// A new or emptied file for writing, as a descriptor (for a library that writes to one): created
// readable by all as the umask allows, closed across exec. -1 with errno set when it fails.
int CreateFileForWriting(const std::string& path);
