// The replay's --frames folder, changed only by a run that succeeds: its frames are staged in a
// hidden folder inside it and put in place together at the end, replacing the frames of any
// earlier run; a failure or a signal leaves the folder as it was.
#pragma once

#include <string>

// Whether `file_name` is a frame's name (five or more digits, then ".png"), the names a run owns.
bool IsFrameFileName(const std::string& file_name);

// Makes the folder (and any missing folder above it) when missing, checks that every frame
// already in it can be replaced (a folder of a frame's name cannot), and makes the staging
// folder. "" or the reason for refusing; nothing is left after a refusal.
std::string PrepareFrameFolder(const std::string& name);

// Writes the surface as frame `number` (from 1) into the staging folder. "" or the reason.
std::string StageFrameFile(int number);

// Puts the staged frames in place and removes every other frame of an earlier run, or, when a
// step fails, puts every moved file back. "" or the reason.
std::string CommitFrameFolder();

// Removes the staging folder and the folders this run made (when empty).
void AbandonFrameFolder();
// The same from a signal handler: only async-signal-safe calls, on names prepared beforehand.
void AbandonFrameFolderInSignal();
