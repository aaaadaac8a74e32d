// Each host service has its own reset; this calls them all, and nothing here calls back.
#include "platform/host/host_reset.h"

#include "platform/host/ending.h"
#include "platform/host/file_input.h"
#include "platform/host/keys.h"
#include "platform/host/random.h"
#include "platform/host/terminal.h"
#include "platform/host/user_messages.h"

void ResetHost() {
  ResetRandom();
  ResetKeys();
  CloseInputFiles();
  RestorePromptTerminal();
  ResetEnding();
  ResetUserMessages();
}
