// The XDG folders from the process's own environment.
#include <cstdlib>

#include "platform/host/files/xdg_folders.h"

XdgFolders CurrentXdgFolders() {
  return XdgFoldersFrom([](const char* name) { return std::getenv(name); });
}
