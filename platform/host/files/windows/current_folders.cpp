// Windows keeps a user's folders as known folders: settings roam with the user (AppData\Roaming),
// what belongs to this machine stays local (AppData\Local), and pictures go where Explorer shows
// them. They fill the same fields the XDG folders fill on Linux, so every reader stays one.
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "platform/host/files/windows/wide_text.h"
#include "platform/host/files/xdg_folders.h"

namespace {

std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) folder = Utf8Text(path);
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

XdgFolders CurrentXdgFolders() {
  XdgFolders folders;
  folders.home = KnownFolder(FOLDERID_Profile);
  folders.config_home = KnownFolder(FOLDERID_RoamingAppData);
  folders.state_home = KnownFolder(FOLDERID_LocalAppData);
  folders.data_home = "";  // the data files come with the program, beside it
  folders.pictures = KnownFolder(FOLDERID_Pictures);
  return folders;
}
