// A Windows error code as a reason a message can give, the way strerror's text reads on Linux:
// "cannot write frames\o.png: The directory name is invalid (267)". The text is the system's own,
// in the user's language, so the code follows it in brackets: the number is what a search or a
// bug report finds whatever language the text came in.
#pragma once

#include <string>

// The system's message for `code` (a DWORD, as GetLastError gives), on one line, in UTF-8, without
// its final full stop, then the code in brackets; "Windows error N" for a code it has no text for.
std::string SystemErrorText(unsigned long code);
