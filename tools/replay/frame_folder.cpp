// The frames folder's staging and its commit, the same on every system. A commit first moves the
// earlier frames aside into the staging folder, then moves the new ones in; a move that fails
// undoes the moves made so far, so the folder holds either all of the old frames or exactly the
// new ones. Files that are not frames are never touched. The moves themselves are the system's
// (tools/replay/output_system.h).
#include "tools/replay/frame_folder.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host/files/path_text.h"
#include "platform/picture/surface_png.h"
#include "tools/replay/output_system.h"

namespace fs = std::filesystem;

namespace {

constexpr char kAsideName[] = "earlier";  // inside the staging folder, during a commit

struct {
  std::string name;  // as given, for messages
  fs::path dir;
  std::vector<fs::path> made;  // the folders this run made, outermost first
  fs::path staging;
  volatile std::sig_atomic_t staged = 0;  // read by a signal handler
} frames = {};

std::string CannotUse(const std::string& detail) {
  return "cannot use " + frames.name + " as the frames directory" +
         (detail.empty() ? "" : ": " + detail);
}

std::string FrameFileName(int number) {
  char name[24];
  std::snprintf(name, sizeof name, "%05d.png", number);
  return name;
}

// The folders `dir` needs that are not there yet, outermost first.
std::vector<fs::path> MissingFolders(const fs::path& dir) {
  std::vector<fs::path> missing;
  std::error_code failure;
  for (fs::path at = fs::absolute(dir, failure).lexically_normal();
       !at.empty() && at != at.root_path(); at = at.parent_path()) {
    if (fs::exists(fs::symlink_status(at, failure))) break;
    missing.insert(missing.begin(), at);
  }
  return missing;
}

// A frame left by an earlier run must be replaceable by a move: a file, not a folder.
std::string CheckEarlierFrames() {
  std::error_code failure;
  for (fs::directory_iterator entry(frames.dir, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::string file_name = TextOfPath(entry->path().filename());
    if (!IsFrameFileName(file_name)) continue;
    if (!CanReplaceEarlierFrame(entry->symlink_status(failure)))
      return CannotUse(ShownFrameName(frames.name, file_name) + " is not a file");
  }
  return failure ? CannotUse(failure.message()) : "";
}

// A commit's moves are undone from what it knows, not from a list of them, so that its memory does
// not grow with the number of frames: the new frames 1 to `moved_in` go back into the staging
// folder, and everything in `aside` back into the frames folder.
void MoveBack(int moved_in, const fs::path& aside) {
  for (int number = moved_in; number >= 1; --number) {
    const fs::path file_name = FrameFileName(number);
    MoveFrame(frames.dir / file_name, frames.staging / file_name);
  }
  std::error_code failure;
  for (fs::directory_iterator entry(aside, failure), end; !failure && entry != end;
       entry.increment(failure))
    MoveFrame(entry->path(), frames.dir / entry->path().filename());
}

// Moves the earlier frames (checked by CheckEarlierFrames just before, so every one can be
// replaced) into `aside`, entry by entry as the folder is read; "" or the frame that could not
// move.
std::string MoveEarlierFramesAside(const fs::path& aside) {
  std::error_code failure;
  for (fs::directory_iterator entry(frames.dir, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::string file_name = TextOfPath(entry->path().filename());
    if (IsFrameFileName(file_name) && !MoveFrame(entry->path(), aside / entry->path().filename()))
      return file_name;
  }
  return "";
}

}  // namespace

bool IsFrameFileName(const std::string& file_name) {
  static const std::regex kFrameName("[0-9]{5,}\\.png");
  return std::regex_match(file_name, kFrameName);
}

std::string PrepareFrameFolder(const std::string& name) {
  AbandonFrameFolder();
  frames.name = name;
  const fs::path path = PathOfText(name);
  frames.made = MissingFolders(path);
  std::error_code failure;
  fs::create_directories(path, failure);
  if (failure || !fs::is_directory(path, failure)) {
    const std::string refusal = CannotUse(failure ? failure.message() : "it is not a folder");
    AbandonFrameFolder();
    return refusal;
  }
  frames.dir = fs::weakly_canonical(fs::absolute(path), failure);
  if (failure) frames.dir = fs::absolute(path).lexically_normal();
  std::string refusal = CheckEarlierFrames();
  if (refusal.empty()) {
    const std::string reason = MakeStagingFolder(frames.dir, frames.staging);
    if (!reason.empty()) refusal = CannotUse(reason);
  }
  if (!refusal.empty()) AbandonFrameFolder();
  return refusal;
}

std::string StageFrameFile(int number) {
  const std::string path = TextOfPath(frames.staging / FrameFileName(number));
  std::string error;
  if (!WriteSurfacePng(path, &error)) {
    const std::string final_name = ShownFrameName(frames.name, FrameFileName(number));
    if (error.starts_with(path)) error.replace(0, path.size(), final_name);
    return error;
  }
  frames.staged = number;
  return "";
}

std::string CommitFrameFolder() {
  if (frames.staging.empty()) return "";
  // Checked again: what was put there during the run must not be moved aside and removed.
  const std::string refusal = CheckEarlierFrames();
  if (!refusal.empty()) return refusal;
  const fs::path aside = frames.staging / kAsideName;
  if (!MakeAsideFolder(aside)) return CannotUse(LastFailure());
  int moved_in = 0;
  const auto fail = [&moved_in, &aside](const std::string& file_name) {
    const std::string reason = LastFailure();  // of the move that failed
    MoveBack(moved_in, aside);
    // Should an earlier frame not go back, it stays aside rather than be removed with the
    // staging folder: a failed run must not lose the folder's files.
    std::error_code failure;
    if (!fs::is_empty(aside, failure) || failure) frames.staging.clear();
    return "cannot write " + ShownFrameName(frames.name, file_name) + ": " + reason;
  };
  const std::string stuck = MoveEarlierFramesAside(aside);
  if (!stuck.empty()) return fail(stuck);
  for (int number = 1; number <= frames.staged; ++number) {
    const std::string file_name = FrameFileName(number);
    if (!MoveFrame(frames.staging / file_name, frames.dir / file_name)) return fail(file_name);
    ++moved_in;
  }
  std::error_code ignored;
  ReleaseStagingFolder();
  fs::remove_all(frames.staging, ignored);  // the earlier frames with it
  frames = {};
  return "";
}

void AbandonFrameFolder() {
  std::error_code ignored;
  ReleaseStagingFolder();
  if (!frames.staging.empty()) fs::remove_all(frames.staging, ignored);
  for (auto made = frames.made.rbegin(); made != frames.made.rend(); ++made)
    RemoveEmptyFolder(*made);
  frames = {};
}

FrameFolderNames FrameFolderForSignal() {
  return {frames.staging, frames.made, frames.staged};
}
