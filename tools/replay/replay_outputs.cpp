// Outputs written whole or not at all, the same on every system. Each file is first written under
// a temporary name in the folder it goes to, so that the move that puts it in place stays on one
// file system and either happens or does not; the frames are gathered in a staging folder inside
// the frames folder. A failure anywhere removes what was staged, and whatever stood at the final
// names stays as it was. How a file is staged and moved is the system's
// (tools/replay/output_system.h).
#include "tools/replay/replay_outputs.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host/files/path_text.h"
#include "platform/host/lifetime/ending_signals.h"
#include "platform/picture/surface_png.h"
#include "tools/gif_session.h"
#include "tools/replay/frame_folder.h"
#include "tools/replay/output_system.h"

namespace fs = std::filesystem;

namespace {

struct {
  StagedFile picture;
  StagedFile state;
  bool has_state = false;
  StagedFile gif;
  bool has_gif = false;
  StagedFile narration;
  bool has_narration = false;
  bool has_frames = false;
} staged = {};

constexpr std::array<StagedFile*, 4> kStagedFiles = {&staged.picture, &staged.state, &staged.gif,
                                                     &staged.narration};

// Frame files are named by number, so an output among them would be overwritten.
bool IsFrameName(const fs::path& path, const fs::path& frames_dir) {
  return path.parent_path() == frames_dir && IsFrameFileName(TextOfPath(path.filename()));
}

// The files among the outputs, each with the name its option goes by in a message.
struct NamedOutput {
  const char* label;
  const std::string* name;
};

std::vector<NamedOutput> OutputFiles(const ReplayOutputs& outputs) {
  std::vector<NamedOutput> files = {{"OUT", &outputs.picture}};
  if (outputs.state) files.push_back({"--state", &*outputs.state});
  if (outputs.gif) files.push_back({"--gif", &*outputs.gif});
  if (outputs.narration) files.push_back({"--narration", &*outputs.narration});
  return files;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  const fs::path first = OutputTarget(a);
  const fs::path second = OutputTarget(b);
  return first == second || fs::equivalent(first, second, ignored);
}

bool AnyNameEmpty(const ReplayOutputs& outputs) {
  return outputs.picture.empty() || (outputs.state && outputs.state->empty()) ||
         (outputs.frames && outputs.frames->empty()) || (outputs.gif && outputs.gif->empty()) ||
         (outputs.narration && outputs.narration->empty());
}

// No two outputs may be one file, nor may a file be the frames folder or one of its frames.
std::string CheckDistinct(const ReplayOutputs& outputs) {
  const std::vector<NamedOutput> files = OutputFiles(outputs);
  for (std::size_t i = 0; i < files.size(); ++i)
    for (std::size_t j = i + 1; j < files.size(); ++j)
      if (SameFile(*files[i].name, *files[j].name))
        return std::string(files[i].label) + " and " + files[j].label +
               " name the same file: " + *files[j].name;
  if (!outputs.frames) return "";
  const fs::path frames = OutputTarget(*outputs.frames);
  for (const NamedOutput& file : files) {
    if (OutputTarget(*file.name) == frames)
      return std::string(file.label) + " and --frames name the same path: " + *outputs.frames;
    if (IsFrameName(OutputTarget(*file.name), frames)) return "a frame would replace " + *file.name;
  }
  return "";
}

std::string WhereWritten(const StagedFile& file) {
  return TextOfPath(file.direct ? file.path : file.temp_path);
}

// Messages name the file the user asked for, not its temporary stand-in.
std::string NamingTheOutput(std::string error, const std::string& temp, const std::string& name) {
  if (error.starts_with(temp)) error.replace(0, temp.size(), name);
  return error;
}

std::string WritePicture(const StagedFile& file) {
  const std::string where = WhereWritten(file);
  std::string error;
  if (WriteSurfacePng(where, &error)) return "";
  return NamingTheOutput(error, where, file.name);
}

std::string StageText(const StagedFile& file, const std::string& text) {
  std::ofstream out(file.direct ? file.path : file.temp_path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return out ? "" : file.name + ": cannot be written";
}

}  // namespace

std::string CannotWrite(const std::string& name, const std::string& reason) {
  return "cannot write " + name + ": " + reason;
}

std::span<StagedFile* const> StagedFiles() {
  return kStagedFiles;
}

std::string PrepareOutputs(const ReplayOutputs& outputs) {
  const EndingSignalsHeld held;
  AbandonOutputs();
  if (AnyNameEmpty(outputs)) return "an output may not have an empty name";
  std::string refusal = CheckDistinct(outputs);
  if (refusal.empty()) refusal = MakeTempFile(outputs.picture, staged.picture);
  staged.has_state = outputs.state.has_value();
  if (refusal.empty() && outputs.state) refusal = MakeTempFile(*outputs.state, staged.state);
  staged.has_gif = outputs.gif.has_value();
  if (refusal.empty() && outputs.gif) refusal = MakeTempFile(*outputs.gif, staged.gif);
  staged.has_narration = outputs.narration.has_value();
  if (refusal.empty() && outputs.narration)
    refusal = MakeTempFile(*outputs.narration, staged.narration);
  staged.has_frames = outputs.frames.has_value();
  if (refusal.empty() && outputs.frames) refusal = PrepareFrameFolder(*outputs.frames);
  if (!refusal.empty()) AbandonOutputs();
  return refusal;
}

std::string WaitForOutputReaders() {
  std::string error = WaitForReader(staged.picture);
  if (error.empty() && staged.has_state) error = WaitForReader(staged.state);
  if (error.empty() && staged.has_gif) error = WaitForReader(staged.gif);
  if (error.empty() && staged.has_narration) error = WaitForReader(staged.narration);
  return error;
}

std::string StageFrame(int number) {
  return StageFrameFile(number);
}

std::string StagePicture() {
  return WritePicture(staged.picture);
}

std::string StageState(const std::string& text) {
  return StageText(staged.state, text);
}

std::string StageNarration(const std::string& text) {
  return StageText(staged.narration, text);
}

std::string GifStagingPath() {
  return WhereWritten(staged.gif);
}

std::string NamingTheGif(const std::string& error) {
  return NamingTheOutput(error, GifStagingPath(), staged.gif.name);
}

std::string StageGif() {
  std::string error;
  if (FinishGifSession(&error)) return "";
  return NamingTheGif(error);
}

std::string CommitOutputs() {
  const EndingSignalsHeld held;
  std::string error;
  if (staged.has_frames) error = CommitFrameFolder();
  if (error.empty() && staged.has_state) error = CommitFile(staged.state);
  if (error.empty() && staged.has_gif) error = CommitFile(staged.gif);
  if (error.empty() && staged.has_narration) error = CommitFile(staged.narration);
  if (error.empty()) error = CommitFile(staged.picture);
  if (error.empty()) {
    for (StagedFile* file : kStagedFiles) CloseFifo(*file);
    staged = {};
  }
  return error;
}

void AbandonOutputs() {
  const EndingSignalsHeld held;
  AbandonGifSession();
  for (StagedFile* file : kStagedFiles) {
    RemoveTempFile(*file);
    CloseFifo(*file);
  }
  AbandonFrameFolder();
  staged = {};
}
