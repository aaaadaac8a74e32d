// The frames folder on Windows, staged and committed as on Linux: the earlier frames are moved
// aside into the staging folder, then the new ones in; a move that fails undoes the moves made so
// far. Names go to the system as wide text, and a console's ending event abandons the staging
// from its own thread under the ending lock (replay_outputs), so no signal-safe form is needed.
#include "tools/replay/frame_folder.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>

#include "platform/host/files/windows/wide_text.h"
#include "platform/picture/surface_png.h"

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kAsideName[] = L"earlier";

struct {
  std::string name;  // as given, for messages
  fs::path dir;
  std::vector<fs::path> made;  // the folders this run made, outermost first
  fs::path staging;
  int staged = 0;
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

std::string Utf8Of(const fs::path& path) {
  return Utf8Text(path.native());
}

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

std::string CheckEarlierFrames() {
  std::error_code failure;
  for (fs::directory_iterator entry(frames.dir, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::string file_name = Utf8Of(entry->path().filename());
    if (!IsFrameFileName(file_name)) continue;
    if (!fs::is_regular_file(entry->symlink_status(failure)))
      return CannotUse(frames.name + "\\" + file_name + " is not a file");
  }
  return failure ? CannotUse(failure.message()) : "";
}

bool Move(const fs::path& from, const fs::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

void MoveBack(int moved_in, const fs::path& aside) {
  for (int number = moved_in; number >= 1; --number) {
    const fs::path file_name = WideText(FrameFileName(number));
    Move(frames.dir / file_name, frames.staging / file_name);
  }
  std::error_code failure;
  for (fs::directory_iterator entry(aside, failure), end; !failure && entry != end;
       entry.increment(failure))
    Move(entry->path(), frames.dir / entry->path().filename());
}

std::string MoveEarlierFramesAside(const fs::path& aside) {
  std::error_code failure;
  for (fs::directory_iterator entry(frames.dir, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::string file_name = Utf8Of(entry->path().filename());
    if (IsFrameFileName(file_name) && !Move(entry->path(), aside / entry->path().filename()))
      return file_name;
  }
  return "";
}

// A hidden folder of a name not taken yet.
bool MakeStagingFolder(std::string* reason) {
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    wchar_t name[32];
    std::swprintf(name, 32, L".replay-%08lx", GetTickCount() + attempt * 7919UL);
    const fs::path staging = frames.dir / name;
    if (CreateDirectoryW(staging.c_str(), nullptr) != 0) {
      SetFileAttributesW(staging.c_str(), FILE_ATTRIBUTE_HIDDEN);
      frames.staging = staging;
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  *reason = "cannot make a staging folder (Windows error " + std::to_string(GetLastError()) + ")";
  return false;
}

}  // namespace

bool IsFrameFileName(const std::string& file_name) {
  static const std::regex kFrameName("[0-9]{5,}\\.png");
  return std::regex_match(file_name, kFrameName);
}

std::string PrepareFrameFolder(const std::string& name) {
  AbandonFrameFolder();
  frames.name = name;
  const fs::path wide = WideText(name);
  frames.made = MissingFolders(wide);
  std::error_code failure;
  fs::create_directories(wide, failure);
  if (failure || !fs::is_directory(wide, failure)) {
    const std::string refusal = CannotUse(failure ? failure.message() : "it is not a folder");
    AbandonFrameFolder();
    return refusal;
  }
  frames.dir = fs::weakly_canonical(fs::absolute(wide), failure);
  if (failure) frames.dir = fs::absolute(wide).lexically_normal();
  std::string refusal = CheckEarlierFrames();
  std::string reason;
  if (refusal.empty() && !MakeStagingFolder(&reason)) refusal = CannotUse(reason);
  if (!refusal.empty()) AbandonFrameFolder();
  return refusal;
}

std::string StageFrameFile(int number) {
  const std::string path = Utf8Of(frames.staging / WideText(FrameFileName(number)));
  std::string error;
  if (!WriteSurfacePng(path, &error)) {
    const std::string final_name = frames.name + "\\" + FrameFileName(number);
    if (error.starts_with(path)) error.replace(0, path.size(), final_name);
    return error;
  }
  frames.staged = number;
  return "";
}

std::string CommitFrameFolder() {
  if (frames.staging.empty()) return "";
  const std::string refusal = CheckEarlierFrames();
  if (!refusal.empty()) return refusal;
  const fs::path aside = frames.staging / kAsideName;
  if (CreateDirectoryW(aside.c_str(), nullptr) == 0)
    return CannotUse("Windows error " + std::to_string(GetLastError()));
  int moved_in = 0;
  const auto fail = [&moved_in, &aside](const std::string& file_name) {
    const std::string reason = "Windows error " + std::to_string(GetLastError());
    MoveBack(moved_in, aside);
    std::error_code failure;
    if (!fs::is_empty(aside, failure) || failure) frames.staging.clear();
    return "cannot write " + frames.name + "\\" + file_name + ": " + reason;
  };
  const std::string stuck = MoveEarlierFramesAside(aside);
  if (!stuck.empty()) return fail(stuck);
  for (int number = 1; number <= frames.staged; ++number) {
    const fs::path file_name = WideText(FrameFileName(number));
    if (!Move(frames.staging / file_name, frames.dir / file_name))
      return fail(FrameFileName(number));
    ++moved_in;
  }
  std::error_code ignored;
  fs::remove_all(frames.staging, ignored);
  frames = {};
  return "";
}

void AbandonFrameFolder() {
  std::error_code ignored;
  if (!frames.staging.empty()) fs::remove_all(frames.staging, ignored);
  for (auto made = frames.made.rbegin(); made != frames.made.rend(); ++made)
    RemoveDirectoryW(made->c_str());  // only when empty
  frames = {};
}

void AbandonFrameFolderInSignal() {
  AbandonFrameFolder();
}
