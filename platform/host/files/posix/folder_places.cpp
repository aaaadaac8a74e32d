// The XDG names, each with its default under the home folder.
#include "platform/host/files/folder_places.h"

const FolderPlaces& HelpFolderPlaces() {
  static const FolderPlaces places{
      "$XDG_CONFIG_HOME/fieldmenu/fieldmenu.conf\n  (default ~/.config/fieldmenu/fieldmenu.conf)",
      "$XDG_STATE_HOME/fieldmenu/window (default ~/.local/state/fieldmenu/window)",
      "",
  };
  return places;
}
