// The replay tool's output files, whole or absent: every one is checked before the run, written
// under a temporary name in its own folder, and renamed into place only once all are written. A
// signal that ends the run removes what was staged.
#pragma once

#include <optional>
#include <string>

struct ReplayOutputs {
  std::string picture;                   // OUT.png
  std::optional<std::string> state;      // --state
  std::optional<std::string> frames;     // --frames folder
  std::optional<std::string> gif;        // --gif
  std::optional<std::string> narration;  // --narration
};

// From now on a signal whose default action ends the process first removes every staged file and
// folder, then ends it as it would have (the same status). Signals ignored stay ignored.
void RemoveStagedOutputsOnSignals();

// Checks every output before any key is run: names not empty and distinct from each other, each
// file's folder writable and its name one the folder can hold, the frames folder usable (it is
// created when missing, with any folder above it) and its earlier frames replaceable. Makes the
// temporary files and the frames' staging folder. Returns the reason for refusing, or "" when all
// outputs can be written; nothing is left after a refusal.
std::string PrepareOutputs(const ReplayOutputs& outputs);

// An output that is a FIFO is written only once something reads it: waits for a reader of each,
// saying on standard error what it waits for. Outside PrepareOutputs, whose signals are held, so
// that a signal during the wait ends the run (removing what was staged). "" or the reason.
std::string WaitForOutputReaders();

// Writes the surface as frame `number` (from 1) into the staging folder. "" or the reason.
std::string StageFrame(int number);

// Writes the surface and the state text into their temporary files. "" or the reason.
std::string StagePicture();
std::string StageState(const std::string& text);
std::string StageNarration(const std::string& text);
// Where the session's GIF (tools/gif_session.h) is written while the run goes: its temporary file,
// or the output itself when that cannot be replaced. A reason met on the way, with the output's
// own name in it.
std::string GifStagingPath();
std::string NamingTheGif(const std::string& error);
// Finishes the session's GIF in its temporary file. "" or the reason.
std::string StageGif();

// Renames every staged file into place; the frames folder then holds exactly this run's frames
// (tools/replay/frame_folder.h). "" or the reason.
std::string CommitOutputs();

// Removes every temporary file and folder made so far, and the folders made for the frames. The
// files already in place stay as they were.
void AbandonOutputs();
