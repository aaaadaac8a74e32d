// The known folders as a Windows user types them into Explorer's address bar: settings roam with
// the user, the window's memory stays on this machine, screenshots go where Explorer shows
// pictures.
#include "platform/host/files/folder_places.h"

const FolderPlaces& HelpFolderPlaces() {
  static const FolderPlaces places{
      "%APPDATA%\\fieldmenu\\fieldmenu.conf",
      "%LOCALAPPDATA%\\fieldmenu\\window",
      "fieldmenu in the Pictures folder",
  };
  return places;
}
