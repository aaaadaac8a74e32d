// Each host service has its own reset; this calls them all, and nothing here calls back.
#include "platform/host_reset.h"

#include "platform/ending.h"
#include "platform/file_input.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/terminal.h"

void ResetHost() {
  ResetRandom();
  ResetKeys();
  CloseInputFiles();
  RestorePromptTerminal();
  ResetEnding();
}
