// Key bytes from redirected input, as the host system gives them: whether standard input is such
// a source, and one byte at a time from it.
#pragma once

// Whether standard input holds data by itself (a file, a pipe, a socket), so that its bytes are
// the keys; a terminal or another device such as /dev/null (NUL) leaves the keyboard in charge.
bool StandardInputHoldsData();

enum class RedirectedRead {
  kByte,     // a byte was read
  kNothing,  // none is ready yet, or the wait was interrupted
  kEnd,      // the input has ended, or failed for good
};

// One byte from `fd` into `byte`, waiting at most a moment for it beside the display (whose idle
// wait may sleep on the input and its own connection together).
RedirectedRead ReadRedirectedByte(int fd, char& byte);
