// Paths are text in the program (UTF-8 on Windows, the file system's own bytes on Linux);
// std::filesystem wants them in the system's own form. These convert between the two. On Windows
// path(std::string) and path::string() go through the narrow code page, which garbles or refuses
// any character outside it, so shared code turns text into a path and back only through these.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The path a text names, for the file system's calls (wide on Windows).
std::filesystem::path PathOfText(std::string_view text);
// The text of a path, for messages and for the program's own string-taking calls.
std::string TextOfPath(const std::filesystem::path& path);
