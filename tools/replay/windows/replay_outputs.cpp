// Outputs written whole or not at all, on Windows: each file is written under a temporary name in
// the folder it goes to and moved over its final name (MoveFileExW with replace) only when every
// output is written; the frames are staged in a folder inside the frames folder. A failure, or the
// console's Ctrl+C or close, removes what was staged, and what stood at the final names stays.
#include "tools/replay/replay_outputs.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host/files/windows/wide_text.h"
#include "platform/host/lifetime/ending_signals.h"
#include "platform/host/lifetime/windows/ending_events.h"
#include "platform/picture/surface_png.h"
#include "tools/gif_session.h"
#include "tools/replay/frame_folder.h"

namespace fs = std::filesystem;

namespace {

struct StagedFile {
  std::string name;  // as given, for messages
  fs::path path;     // where it goes
  fs::path temp_path;
  bool direct = false;  // a device (NUL, CON), written straight into
};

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

fs::path Target(const std::string& name) {
  std::error_code failure;
  const fs::path wide = WideText(name);
  const fs::path target = fs::weakly_canonical(fs::absolute(wide, failure), failure);
  return failure ? fs::absolute(wide, failure).lexically_normal() : target;
}

std::string Utf8Of(const fs::path& path) {
  return Utf8Text(path.native());
}

std::string CannotWrite(const std::string& name, const std::string& reason) {
  return "cannot write " + name + ": " + reason;
}

std::string SystemError() {
  return "Windows error " + std::to_string(GetLastError());
}

std::string MakeTempFile(const std::string& name, StagedFile& file) {
  file.name = name;
  file.path = Target(name);
  const DWORD attributes = GetFileAttributesW(file.path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return CannotWrite(name, "it is a folder");
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return CannotWrite(name, "it is read-only");
  std::error_code failure;
  if (!exists && fs::exists(file.path, failure)) {  // a device such as NUL
    file.direct = true;
    return "";
  }
  wchar_t temp[MAX_PATH + 1];
  if (GetTempFileNameW(file.path.parent_path().c_str(), L"frp", 0, temp) == 0)
    return CannotWrite(name, SystemError());
  file.temp_path = temp;
  return "";
}

bool IsFrameName(const fs::path& path, const fs::path& frames_dir) {
  return path.parent_path() == frames_dir && IsFrameFileName(Utf8Of(path.filename()));
}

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
  const fs::path first = Target(a);
  const fs::path second = Target(b);
  return first == second || fs::equivalent(first, second, ignored);
}

std::string CheckDistinct(const ReplayOutputs& outputs) {
  const std::vector<NamedOutput> files = OutputFiles(outputs);
  for (std::size_t i = 0; i < files.size(); ++i)
    for (std::size_t j = i + 1; j < files.size(); ++j)
      if (SameFile(*files[i].name, *files[j].name))
        return std::string(files[i].label) + " and " + files[j].label +
               " name the same file: " + *files[j].name;
  if (!outputs.frames) return "";
  const fs::path frames = Target(*outputs.frames);
  for (const NamedOutput& file : files) {
    if (Target(*file.name) == frames)
      return std::string(file.label) + " and --frames name the same path: " + *outputs.frames;
    if (IsFrameName(Target(*file.name), frames)) return "a frame would replace " + *file.name;
  }
  return "";
}

std::string WhereWritten(const StagedFile& file) {
  return Utf8Of(file.direct ? file.path : file.temp_path);
}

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

std::string CommitFile(const StagedFile& file) {
  if (file.direct) return "";
  if (MoveFileExW(file.temp_path.c_str(), file.path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
    return "";
  return CannotWrite(file.name, SystemError());
}

// The console's ending events come on a thread of their own: what was staged is removed under
// the ending lock, then the system's own handling ends the process.
BOOL WINAPI RemoveStagedOnEnding(DWORD) {
  const std::lock_guard<std::recursive_mutex> held(EndingEventsLock());
  AbandonOutputs();
  return FALSE;
}

}  // namespace

void RemoveStagedOutputsOnSignals() {
  SetConsoleCtrlHandler(RemoveStagedOnEnding, TRUE);
}

std::string PrepareOutputs(const ReplayOutputs& outputs) {
  const EndingSignalsHeld held;
  AbandonOutputs();
  if (outputs.picture.empty() || (outputs.state && outputs.state->empty()) ||
      (outputs.frames && outputs.frames->empty()) || (outputs.gif && outputs.gif->empty()) ||
      (outputs.narration && outputs.narration->empty()))
    return "an output may not have an empty name";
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

// Windows has no FIFOs in the file system; a named pipe is opened like a file.
std::string WaitForOutputReaders() {
  return "";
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
  if (error.empty()) staged = {};
  return error;
}

void AbandonOutputs() {
  const EndingSignalsHeld held;
  AbandonGifSession();
  for (const StagedFile* file : {&staged.picture, &staged.state, &staged.gif, &staged.narration})
    if (!file->temp_path.empty()) DeleteFileW(file->temp_path.c_str());
  AbandonFrameFolder();
  staged = {};
}
