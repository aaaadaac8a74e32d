// The frames folder's file operations on POSIX: renames, a staging folder made by mkdtemp and held
// open, so that a signal handler can remove the frames in it by name with only async-signal-safe
// calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/replay/frame_folder.h"
#include "tools/replay/output_system.h"

namespace fs = std::filesystem;

namespace {

constexpr char kStagingPattern[] = ".replay-XXXXXX";

struct {
  int staging_fd = -1;
} held = {};

// The frame's file name without the C library's formatting, for the signal handler.
void FrameFileNameInSignal(int number, char (&name)[24]) {
  char digits[16];
  int count = 0;
  for (unsigned value = static_cast<unsigned>(number); value > 0 || count < 5; value /= 10)
    digits[count++] = static_cast<char>('0' + value % 10);
  int at = 0;
  while (count > 0) name[at++] = digits[--count];
  for (const char c : {'.', 'p', 'n', 'g', '\0'}) name[at++] = c;
}

}  // namespace

// A link is replaced by the rename, not followed.
bool CanReplaceEarlierFrame(const fs::file_status& status) {
  return fs::is_regular_file(status) || fs::is_symlink(status);
}

std::string ShownFrameName(const std::string& folder, const std::string& file_name) {
  return (fs::path(folder) / file_name).string();
}

bool MoveFrame(const fs::path& from, const fs::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string LastFailure() {
  return std::strerror(errno);
}

std::string MakeStagingFolder(const fs::path& dir, fs::path& staging) {
  std::string name = (dir / kStagingPattern).string();
  if (mkdtemp(name.data()) == nullptr) return LastFailure();
  staging = name;
  held.staging_fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return held.staging_fd < 0 ? LastFailure() : "";
}

bool MakeAsideFolder(const fs::path& aside) {
  return mkdir(aside.c_str(), 0700) == 0;
}

void RemoveEmptyFolder(const fs::path& folder) {
  rmdir(folder.c_str());
}

void ReleaseStagingFolder() {
  if (held.staging_fd >= 0) close(held.staging_fd);
  held.staging_fd = -1;
}

// Frame files are all a run writes into the staging folder; the one being written when the
// signal came is number staged + 1.
void AbandonFrameFolderInSignal() {
  if (held.staging_fd < 0) return;
  const FrameFolderNames names = FrameFolderForSignal();
  char name[24];
  for (int number = 1; number <= names.staged + 1; ++number) {
    FrameFileNameInSignal(number, name);
    unlinkat(held.staging_fd, name, 0);
  }
  rmdir(names.staging.c_str());
  for (auto made = names.made.rbegin(); made != names.made.rend(); ++made) rmdir(made->c_str());
}
