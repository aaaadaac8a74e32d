// Reading keys: PollKey, where its key bytes come from, and who watches the keys handed over.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/keys/key_queue.h"

// Removes one key from the queue, oldest first, without waiting: one character, or code 0 and the
// PC scan code, or empty text for a discarded key or when nothing is pending. With redirected
// input it reads one byte instead; its end ends the program as EndProgram does.
std::string PollKey();

// Polls until a key arrives and returns its text; every wait for a key in the menus is this loop.
std::string WaitForKey();

// Where redirected key bytes come from. At start-up, standard input counts as redirected when it
// is a regular file, a pipe or a socket; tools and tests may name another source.
void UseRedirectedInputFd(int fd);
void UseRedirectedInputBytes(std::string bytes);
void UseKeyboardInput();  // keys from the backend's queue only
bool InputIsRedirected();

// With redirected input, a 0 byte and the byte after it make one key, as the keyboard gives an
// extended key (F4 is 0 and 62); by default each byte is a key of its own.
void SetRedirectedExtendedKeys(bool on);

// A driver's own keys (the window's F-keys): called with each non-empty key before anything else
// sees it; true keeps the key from the program and the observer. Null for none.
using OwnKeyFilter = bool (*)(std::string_view key);
void SetOwnKeyFilter(OwnKeyFilter filter);

// Called with each non-empty key just before PollKey hands it to the program (the replay tool's
// frames). Null to stop.
using KeyHandoffObserver = void (*)(std::string_view key);
void SetKeyHandoffObserver(KeyHandoffObserver observer);

// Back to the start of a run: an empty queue, standard input detected again at the next poll, a
// byte a key, no filter and no observer.
void ResetKeys();
