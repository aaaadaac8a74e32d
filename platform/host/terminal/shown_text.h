// Text a user typed, made safe to echo in a one-line message: a value with a line break or an
// escape sequence in it must neither split the message nor reach the terminal as a command.
#pragma once

#include <string>
#include <string_view>

// `text` with every byte that is not printable written as a C escape: \n, \t, \r, \\ and \xHH for
// the rest (control bytes, DEL, and bytes that are not part of a valid UTF-8 character or encode a
// C1 control). Printable ASCII and the other UTF-8 characters are kept as they are.
std::string ShownText(std::string_view text);
