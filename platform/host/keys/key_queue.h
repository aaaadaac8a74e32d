// The keyboard queue: the display backends put keys on it, PollKey and the fatal prompt take them
// off. It calls nothing, so every key reader can use it without a loop.
#pragma once

#include <string>
#include <string_view>

// Puts one key's text on the queue (backends; tests). Empty text is a key that will be discarded.
void QueueKey(std::string_view text);
// Drops every key already queued (the prompt waits for a new one).
void ClearKeyQueue();
bool KeyQueueIsEmpty();
// Removes the oldest queued key into `key`; false when the queue is empty.
bool TakeQueuedKey(std::string& key);
