// Text a user typed, made safe to echo in a one-line message: a value with a line break or an
// escape sequence in it must neither split the message nor reach the terminal as a command.
#pragma once

#include <string>
#include <string_view>

// `text` with every byte that is not printable written as a C escape: \n, \t, \r, \\ and \xHH for
// the rest (control bytes, DEL, and bytes that are not part of a valid UTF-8 character or encode a
// C1 control). Printable ASCII and the other UTF-8 characters are kept as they are.
std::string ShownText(std::string_view text);

// A path as ShownText shows text, but with the system's separator kept as it is: on Windows a
// backslash separates folders and cannot be part of a name, so doubling it would only garble the
// path. On Linux, where the separator is "/", the same as ShownText.
std::string ShownPath(std::string_view path);
