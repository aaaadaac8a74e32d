// The braille thread: the program's thread leaves the newest text in a slot and writes a byte to a
// pipe; the thread sleeps in poll on that pipe and on BrlAPI's connection together, so it wakes for
// a new text or a key of the display and never else.
#include "window/braille.h"

#include <brlapi.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/speech/braille_window.h"

namespace {

struct Braille {
  std::mutex mutex;
  std::optional<std::string> waiting;  // the newest text, not yet taken by the thread
  int wake[2] = {-1, -1};              // the program's end writes, the thread's end polls
  bool started = false;
};

// Never destroyed: the thread may still be inside the library when the program exits.
Braille& TheBraille() {
  static Braille* braille = new Braille;
  return *braille;
}

void Complain(const std::string& what) {
  std::fprintf(stderr, "fieldmenu: braille: %s; the menu goes on without it\n", what.c_str());
}

std::string LibraryError() {
  return brlapi_strerror(&brlapi_error);
}

// The connection in the mode a program showing its own text takes: the default terminal, or where
// there is none (brltty without a screen), the display's root.
bool Connect() {
  if (brlapi_openConnection(nullptr, nullptr) == BRLAPI_INVALID_FILE_DESCRIPTOR) {
    Complain("cannot reach brltty (" + LibraryError() + ")");
    return false;
  }
  if (brlapi_enterTtyMode(BRLAPI_TTY_DEFAULT, nullptr) < 0 &&
      brlapi_enterTtyModeWithPath(nullptr, 0, nullptr) < 0) {
    Complain("brltty lends no display (" + LibraryError() + ")");
    brlapi_closeConnection();
    return false;
  }
  return true;
}

struct Shown {
  std::string text;
  BrailleWindow window;
};

bool Show(const Shown& shown) {
  return brlapi_writeText(BRLAPI_CURSOR_OFF, BrailleCells(shown.text, shown.window).c_str()) >= 0;
}

// The display's keys for the next and the last window; others are not ours.
void Pan(Shown& shown, brlapi_keyCode_t code) {
  if ((code & BRLAPI_KEY_TYPE_MASK) != BRLAPI_KEY_TYPE_CMD) return;
  const brlapi_keyCode_t command = code & (BRLAPI_KEY_CMD_BLK_MASK | BRLAPI_KEY_CMD_ARG_MASK);
  if (command == BRLAPI_KEY_CMD_FWINRT) shown.window = PannedRight(shown.text, shown.window);
  if (command == BRLAPI_KEY_CMD_FWINLT) shown.window = PannedLeft(shown.window);
}

std::optional<std::string> TakeWaiting(Braille& braille) {
  char bytes[64];
  while (read(braille.wake[0], bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes)) {
  }
  std::lock_guard lock(braille.mutex);
  std::optional<std::string> text = std::move(braille.waiting);
  braille.waiting.reset();
  return text;
}

void RunBraille() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  Braille& braille = TheBraille();
  bool connected = false;
  Shown shown;
  for (;;) {
    pollfd ready[2] = {{braille.wake[0], POLLIN, 0},
                       {connected ? brlapi_getFileDescriptor() : -1, POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) continue;
    if ((ready[0].revents & POLLIN) != 0) {
      std::optional<std::string> text = TakeWaiting(braille);
      if (!text) continue;
      if (!connected && !(connected = Connect())) return;  // said once; no braille from now on
      shown = Shown{std::move(*text), {}};
      unsigned int width = 0, height = 0;
      if (brlapi_getDisplaySize(&width, &height) == 0 && width > 0) shown.window.width = width;
    } else if ((ready[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      brlapi_keyCode_t code = 0;
      const int got = brlapi_readKey(0, &code);
      if (got < 0) {
        Complain("brltty went away");
        return;
      }
      if (got == 0) continue;
      Pan(shown, code);
    }
    if (connected && !Show(shown)) {
      Complain("brltty went away");
      return;
    }
  }
}

bool Start(Braille& braille) {
  if (pipe(braille.wake) != 0) return false;
  for (int fd : braille.wake) fcntl(fd, F_SETFL, O_NONBLOCK);
  try {
    std::thread(RunBraille).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

}  // namespace

void ShowOnBraille(std::string_view text) {
  Braille& braille = TheBraille();
  {
    std::lock_guard lock(braille.mutex);
    braille.waiting = std::string(text);
    if (!braille.started) {
      braille.started = true;
      if (!Start(braille)) {
        Complain("no thread to show it on");
        braille.wake[1] = -1;
      }
    }
  }
  if (braille.wake[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(braille.wake[1], &byte, 1);
  }
}
