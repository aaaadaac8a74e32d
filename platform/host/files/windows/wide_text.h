// The program's text is UTF-8 throughout; Windows' own calls take UTF-16. These convert at the
// border, so that a path with any character in it reaches the file system as the user wrote it.
#pragma once

#include <string>
#include <string_view>

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);
