// The console's ending events (Ctrl+C, Ctrl+Break, the console closed, the user logging off) come
// on a thread of their own. A handler that tidies up before the end takes this lock first, and
// EndingSignalsHeld holds it, so that the tidying never sees state half changed.
#pragma once

#include <mutex>

std::recursive_mutex& EndingEventsLock();
