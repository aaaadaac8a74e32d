// The keyboard queue, oldest key first.
#include "platform/host/keys/key_queue.h"

#include <deque>
#include <string>
#include <utility>

namespace {

// Keeps copies of the key texts in one process-wide deque until they are taken.
struct {
  std::deque<std::string> keys;
} queue = {};

}  // namespace

void QueueKey(std::string_view text) {
  queue.keys.emplace_back(text);
}

void ClearKeyQueue() {
  queue.keys.clear();
}

bool KeyQueueIsEmpty() {
  return queue.keys.empty();
}

// An empty queue leaves `key` as it was, which PollQueue needs to return empty text.
bool TakeQueuedKey(std::string& key) {
  if (queue.keys.empty()) return false;
  key = std::move(queue.keys.front());
  queue.keys.pop_front();
  return true;
}
