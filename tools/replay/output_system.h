// What the replay's outputs ask of the system they are written on. The checks, the order of the
// staging and of the commit, and the undoing of a commit that fails are the same everywhere
// (replay_outputs.cpp, frame_folder.cpp); posix/ and windows/ give the file operations, the
// system's reasons and the handling of an ending from outside.
#pragma once

#include <filesystem>
#include <span>
#include <string>

// An output file on its way to its final name.
struct StagedFile {
  std::string name;                 // as given, for messages
  std::filesystem::path path;       // where it goes: a symbolic link's target, so the link stays
  std::filesystem::path temp_path;  // empty while nothing is staged
  // An output that already exists and cannot be replaced by a move (a device, a pipe) is written
  // straight into instead.
  bool direct = false;
  // A FIFO's writing end, held from the moment it has a reader until the run is over, so that the
  // writes that open it again by name never wait (POSIX only).
  int fifo_fd = -1;
};

// Every refusal says why, so that the user knows what to change.
std::string CannotWrite(const std::string& name, const std::string& reason);

// The staged files, for a handler of an ending from outside: their names are made before the run
// and do not change while it goes on.
std::span<StagedFile* const> StagedFiles();

// The path an output name stands for, links followed where they exist; the name as written when
// it cannot be followed, which the checks then refuse.
std::filesystem::path OutputTarget(const std::string& name);

// Checks that `name` can be written and makes its temporary file beside it. "" or the reason.
std::string MakeTempFile(const std::string& name, StagedFile& file);
// A FIFO is opened for writing only once something reads it: waits for a reader, saying so once.
// "" or the reason.
std::string WaitForReader(StagedFile& file);
// Moves the temporary file over the final name. "" or the reason.
std::string CommitFile(const StagedFile& file);
// Lets go of the FIFO's writing end, when one is held.
void CloseFifo(StagedFile& file);
// Removes the temporary file, when one was made.
void RemoveTempFile(const StagedFile& file);

// The frames folder's file operations.
// Whether a frame an earlier run left (its status, links not followed) can be replaced.
bool CanReplaceEarlierFrame(const std::filesystem::file_status& status);
// A frame's name in a message: the folder as given and the file in it.
std::string ShownFrameName(const std::string& folder, const std::string& file_name);
// Moves a file over another name; false when it cannot.
bool MoveFrame(const std::filesystem::path& from, const std::filesystem::path& to);
// The system's reason for the last call that failed.
std::string LastFailure();
// Makes a hidden staging folder of a name not taken yet inside `dir`. "" or the reason.
std::string MakeStagingFolder(const std::filesystem::path& dir, std::filesystem::path& staging);
// Makes the folder the earlier frames are moved aside into, during a commit.
bool MakeAsideFolder(const std::filesystem::path& aside);
// Removes a folder, only when it is empty.
void RemoveEmptyFolder(const std::filesystem::path& folder);
// Lets go of what the system holds on the staging folder, before it is removed.
void ReleaseStagingFolder();

// What a signal handler may remove of the frames folder: names made before the run.
struct FrameFolderNames {
  const std::filesystem::path& staging;
  std::span<const std::filesystem::path> made;  // outermost first
  int staged;                                   // the frames written so far
};
FrameFolderNames FrameFolderForSignal();
