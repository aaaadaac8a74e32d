// Each host service has its own reset; this calls them all, and nothing here calls back.
#include "platform/host/host_reset.h"

#include "platform/host/files/file_input.h"
#include "platform/host/keys/keys.h"
#include "platform/host/lifetime/ending.h"
#include "platform/host/random/random.h"
#include "platform/host/terminal/terminal.h"
#include "platform/host/terminal/user_messages.h"

void ResetHost() {
  ResetRandom();
  ResetKeys();
  CloseInputFiles();
  RestorePromptTerminal();
  ResetEnding();
  ResetUserMessages();
}
