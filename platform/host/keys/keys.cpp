// PollKey: the keyboard queue or the redirected-input reader, and the observer of keys handed over.
#include "platform/host/keys/keys.h"

#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/host/keys/key_queue.h"
#include "platform/host/keys/redirected_input.h"
#include "platform/host/lifetime/ending.h"

namespace {

// Turns the source in charge into one key text per poll. PollKey asks NextKey for a queued key or
// a redirected byte, and a non-empty result passes the own-key filter before the observer. The
// state is shared in `keys`, which the Use and Set functions change and ResetKeys restores. Empty
// text means no key this time, while the end of redirected input does not return at all.
enum class InputSource { kUndetected, kKeyboard, kFd, kBytes };

constexpr int kStandardInput = 0;

struct {
  InputSource source = InputSource::kUndetected;
  int fd = kStandardInput;
  std::string bytes;
  std::size_t next_byte = 0;
  bool extended_pairs = false;
  bool holding_zero = false;  // a 0 byte read, its scan code not yet
  OwnKeyFilter own_keys = nullptr;
  KeyHandoffObserver observer = nullptr;
} keys = {};

InputSource DetectStandardInput() {
  return StandardInputHoldsData() ? InputSource::kFd : InputSource::kKeyboard;
}

// Detection runs at the first call that needs it and its answer stays until ResetKeys; a source
// named before that call prevents it.
InputSource CurrentSource() {
  if (keys.source == InputSource::kUndetected) {
    keys.source = DetectStandardInput();
    keys.fd = kStandardInput;
  }
  return keys.source;
}

std::string PollQueue() {
  // Pumping comes before the take, so a key queued during the pump is returned by this same poll.
  PumpDisplay(KeyQueueIsEmpty());
  std::string key;
  TakeQueuedKey(key);
  return key;
}

// One byte, or empty text when none is ready yet. The end of the input, or an error that is not
// a mere "try again", is the end of the program.
std::string PollFd() {
  PumpDisplay(false);
  char byte = 0;
  switch (ReadRedirectedByte(keys.fd, byte)) {
    case RedirectedRead::kByte:
      return std::string(1, byte);
    case RedirectedRead::kNothing:
      return {};
    default:
      EndProgram();
  }
}

std::string PollBytes() {
  PumpDisplay(false);
  // The end shows only at the poll after the last byte: with two bytes, the third poll ends the
  // program.
  if (keys.next_byte >= keys.bytes.size()) EndProgram();
  return std::string(1, keys.bytes[keys.next_byte++]);
}

// With pairs on, bytes 0 and 62 take two polls: the first notes the zero and returns empty text,
// the second returns both as one key. An empty `byte` leaves the held zero waiting, so idle polls
// may fall between the two.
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
  // A key the filter keeps looks like an idle poll to the caller, so WaitForKey goes on polling.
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
  keys.fd = kStandardInput;
  keys.bytes.clear();
  keys.next_byte = 0;
  keys.extended_pairs = false;
  keys.holding_zero = false;
  keys.own_keys = nullptr;
  keys.observer = nullptr;
}
