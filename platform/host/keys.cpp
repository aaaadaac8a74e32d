// PollKey: the keyboard queue or the redirected-input reader, and the observer of keys handed over.
#include "platform/host/keys.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/host/ending.h"
#include "platform/host/input_wait.h"
#include "platform/host/key_queue.h"

namespace {

enum class InputSource { kUndetected, kKeyboard, kFd, kBytes };

// Without a window to sleep on, an idle poll on a pipe waits this long for a byte, so a program
// spinning on PollKey with no input does not burn a whole core, while a byte that does arrive is
// seen at once.
constexpr int kIdlePipeWait_ms = 1;

struct {
  InputSource source = InputSource::kUndetected;
  int fd = STDIN_FILENO;
  std::string bytes;
  std::size_t next_byte = 0;
  bool extended_pairs = false;
  bool holding_zero = false;  // a 0 byte read, its scan code not yet
  OwnKeyFilter own_keys = nullptr;
  KeyHandoffObserver observer = nullptr;
} keys = {};

// Standard input is key bytes when it holds data by itself (a file, a pipe, a socket); a terminal
// or another character device such as /dev/null leaves the keyboard in charge.
InputSource DetectStandardInput() {
  struct stat info {};
  if (fstat(STDIN_FILENO, &info) != 0) return InputSource::kKeyboard;
  const bool holds_data = S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
  return holds_data ? InputSource::kFd : InputSource::kKeyboard;
}

InputSource CurrentSource() {
  if (keys.source == InputSource::kUndetected) {
    keys.source = DetectStandardInput();
    keys.fd = STDIN_FILENO;
  }
  return keys.source;
}

std::string PollQueue() {
  PumpDisplay(KeyQueueIsEmpty());
  std::string key;
  TakeQueuedKey(key);
  return key;
}

// One byte, or empty text when none is ready yet. The end of the input, or an error that is not
// a mere "try again", is the end of the program.
std::string PollFd() {
  PumpDisplay(false);
  pollfd ready{keys.fd, POLLIN, 0};
  // A window's idle wait sleeps on the input and the display together until either has something.
  const int count = PollBesideDisplay(ready, kIdlePipeWait_ms);
  if (count < 0) {
    if (errno == EINTR || errno == EAGAIN) return {};
    EndProgram();
  }
  if (count == 0) return {};
  char byte = 0;
  const ssize_t got = read(keys.fd, &byte, 1);
  if (got == 1) return std::string(1, byte);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return {};
  EndProgram();
}

std::string PollBytes() {
  PumpDisplay(false);
  if (keys.next_byte >= keys.bytes.size()) EndProgram();
  return std::string(1, keys.bytes[keys.next_byte++]);
}

std::string NextByteKey(std::string byte) {
  if (!keys.extended_pairs || byte.empty()) return byte;
  if (keys.holding_zero) {
    keys.holding_zero = false;
    return std::string(1, '\0') + byte;
  }
  keys.holding_zero = byte[0] == '\0';
  return keys.holding_zero ? std::string() : byte;
}

std::string NextKey() {
  switch (CurrentSource()) {
    case InputSource::kFd:
      return NextByteKey(PollFd());
    case InputSource::kBytes:
      return NextByteKey(PollBytes());
    default:
      return PollQueue();
  }
}

}  // namespace

std::string PollKey() {
  std::string key = NextKey();
  if (key.empty()) return key;
  if (keys.own_keys != nullptr && keys.own_keys(key)) return {};
  if (keys.observer != nullptr) keys.observer(key);
  return key;
}

std::string WaitForKey() {
  for (;;) {
    std::string key = PollKey();
    if (!key.empty()) return key;
  }
}

void UseRedirectedInputFd(int fd) {
  keys.source = InputSource::kFd;
  keys.fd = fd;
}

void UseRedirectedInputBytes(std::string bytes) {
  keys.source = InputSource::kBytes;
  keys.bytes = std::move(bytes);
  keys.next_byte = 0;
}

void UseKeyboardInput() {
  keys.source = InputSource::kKeyboard;
}

bool InputIsRedirected() {
  return CurrentSource() != InputSource::kKeyboard;
}

void SetRedirectedExtendedKeys(bool on) {
  keys.extended_pairs = on;
  keys.holding_zero = false;
}

void SetOwnKeyFilter(OwnKeyFilter filter) {
  keys.own_keys = filter;
}

void SetKeyHandoffObserver(KeyHandoffObserver observer) {
  keys.observer = observer;
}

void ResetKeys() {
  ClearKeyQueue();
  keys.source = InputSource::kUndetected;
  keys.fd = STDIN_FILENO;
  keys.bytes.clear();
  keys.next_byte = 0;
  keys.extended_pairs = false;
  keys.holding_zero = false;
  keys.own_keys = nullptr;
  keys.observer = nullptr;
}
