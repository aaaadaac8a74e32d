// The frames folder's staging and its commit. A commit first moves the earlier frames aside into
// the staging folder, then moves the new ones in; a rename that fails undoes the moves made so far,
// so the folder holds either all of the old frames or exactly the new ones. Files that are not
// frames are never touched.
#include "tools/replay/frame_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>

#include "platform/picture/surface_png.h"

namespace fs = std::filesystem;

namespace {

constexpr char kStagingPattern[] = ".replay-XXXXXX";
constexpr char kAsideName[] = "earlier";  // inside the staging folder, during a commit

struct {
  std::string name;  // as given, for messages
  fs::path dir;
  std::vector<std::string> made;  // the folders this run made, outermost first
  std::string staging;
  int staging_fd = -1;  // kept open so that a signal handler can remove frames by name
  volatile std::sig_atomic_t staged = 0;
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

// FrameFileName without the C library's formatting, for the signal handler.
void FrameFileNameInSignal(int number, char (&name)[24]) {
  char digits[16];
  int count = 0;
  for (unsigned value = static_cast<unsigned>(number); value > 0 || count < 5; value /= 10)
    digits[count++] = static_cast<char>('0' + value % 10);
  int at = 0;
  while (count > 0) name[at++] = digits[--count];
  for (const char c : {'.', 'p', 'n', 'g', '\0'}) name[at++] = c;
}

// The folders `dir` needs that are not there yet, outermost first.
std::vector<std::string> MissingFolders(const fs::path& dir) {
  std::vector<std::string> missing;
  std::error_code failure;
  for (fs::path at = fs::absolute(dir).lexically_normal(); !at.empty() && at != at.root_path();
       at = at.parent_path()) {
    if (fs::exists(fs::symlink_status(at, failure))) break;
    missing.insert(missing.begin(), at.string());
  }
  return missing;
}

// A frame left by an earlier run must be replaceable by a rename: a file or a link, not a folder.
std::string CheckEarlierFrames() {
  std::error_code failure;
  for (fs::directory_iterator entry(frames.dir, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::string file_name = entry->path().filename().string();
    if (!IsFrameFileName(file_name)) continue;
    const fs::file_status status = entry->symlink_status(failure);
    if (!fs::is_regular_file(status) && !fs::is_symlink(status))
      return CannotUse((fs::path(frames.name) / file_name).string() + " is not a file");
  }
  return failure ? CannotUse(failure.message()) : "";
}

bool Move(const fs::path& from, const fs::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// A commit's moves are undone from what it knows, not from a list of them, so that its memory does
// not grow with the number of frames: the new frames 1 to `moved_in` go back into the staging
// folder, and everything in `aside` back into the frames folder.
void MoveBack(int moved_in, const fs::path& aside) {
  for (int number = moved_in; number >= 1; --number) {
    const std::string file_name = FrameFileName(number);
    Move(frames.dir / file_name, fs::path(frames.staging) / file_name);
  }
  std::error_code failure;
  for (fs::directory_iterator entry(aside, failure), end; !failure && entry != end;
       entry.increment(failure))
    Move(entry->path(), frames.dir / entry->path().filename());
}

// Moves the earlier frames (checked by CheckEarlierFrames just before, so every one is a file or a
// link) into `aside`, entry by entry as the folder is read; "" or the frame that could not move.
std::string MoveEarlierFramesAside(const fs::path& aside) {
  std::error_code failure;
  for (fs::directory_iterator entry(frames.dir, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::string file_name = entry->path().filename().string();
    if (IsFrameFileName(file_name) && !Move(entry->path(), aside / file_name)) return file_name;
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
  frames.made = MissingFolders(name);
  std::error_code failure;
  fs::create_directories(name, failure);
  if (failure || !fs::is_directory(name, failure)) {
    const std::string refusal = CannotUse(failure ? failure.message() : "it is not a folder");
    AbandonFrameFolder();
    return refusal;
  }
  frames.dir = fs::weakly_canonical(fs::absolute(name), failure);
  if (failure) frames.dir = fs::absolute(name).lexically_normal();
  std::string refusal = CheckEarlierFrames();
  std::string staging = (frames.dir / kStagingPattern).string();
  if (refusal.empty() && mkdtemp(staging.data()) == nullptr)
    refusal = CannotUse(std::strerror(errno));
  if (refusal.empty()) {
    frames.staging = staging;
    frames.staging_fd = open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (frames.staging_fd < 0) refusal = CannotUse(std::strerror(errno));
  }
  if (!refusal.empty()) AbandonFrameFolder();
  return refusal;
}

std::string StageFrameFile(int number) {
  const std::string path = (fs::path(frames.staging) / FrameFileName(number)).string();
  std::string error;
  if (!WriteSurfacePng(path, &error)) {
    const std::string final_name = (fs::path(frames.name) / FrameFileName(number)).string();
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
  const fs::path aside = fs::path(frames.staging) / kAsideName;
  if (mkdir(aside.c_str(), 0700) != 0) return CannotUse(std::strerror(errno));
  int moved_in = 0;
  const auto fail = [&moved_in, &aside](const std::string& file_name) {
    const std::string reason = std::strerror(errno);  // of the move that failed
    MoveBack(moved_in, aside);
    // Should an earlier frame not go back, it stays aside rather than be removed with the
    // staging folder: a failed run must not lose the folder's files.
    std::error_code failure;
    if (!fs::is_empty(aside, failure) || failure) frames.staging.clear();
    return "cannot write " + (fs::path(frames.name) / file_name).string() + ": " + reason;
  };
  const std::string stuck = MoveEarlierFramesAside(aside);
  if (!stuck.empty()) return fail(stuck);
  for (int number = 1; number <= frames.staged; ++number) {
    const std::string file_name = FrameFileName(number);
    if (!Move(fs::path(frames.staging) / file_name, frames.dir / file_name)) return fail(file_name);
    ++moved_in;
  }
  std::error_code ignored;
  if (frames.staging_fd >= 0) close(frames.staging_fd);
  fs::remove_all(frames.staging, ignored);  // the earlier frames with it
  frames = {};
  return "";
}

void AbandonFrameFolder() {
  std::error_code ignored;
  if (frames.staging_fd >= 0) close(frames.staging_fd);
  if (!frames.staging.empty()) fs::remove_all(frames.staging, ignored);
  for (auto made = frames.made.rbegin(); made != frames.made.rend(); ++made)
    rmdir(made->c_str());  // only when empty
  frames = {};
}

// Frame files are all a run writes into the staging folder; the one being written when the
// signal came is number staged + 1.
void AbandonFrameFolderInSignal() {
  if (frames.staging_fd < 0) return;
  char name[24];
  for (int number = 1; number <= frames.staged + 1; ++number) {
    FrameFileNameInSignal(number, name);
    unlinkat(frames.staging_fd, name, 0);
  }
  rmdir(frames.staging.c_str());
  for (auto made = frames.made.rbegin(); made != frames.made.rend(); ++made) rmdir(made->c_str());
}
