// Where the program keeps its files, named as the user's system names those places, for the help:
// on Linux by the XDG variables and their defaults, on Windows by the known folders' variables.
#pragma once

#include <string>

struct FolderPlaces {
  std::string settings_file;  // the settings file
  std::string window_memory;  // the window's remembered size and place
  std::string screenshots;    // the screenshots' default folder; empty where the help leaves it out
};

const FolderPlaces& HelpFolderPlaces();
