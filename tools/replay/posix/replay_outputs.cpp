// The replay's output files on POSIX: a temporary file made by mkstemp with the mode the output
// would have had, put in place by rename; a FIFO written only once it has a reader; and every
// signal that would end the run first removing what was staged.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/host/lifetime/posix/signal_defaults.h"
#include "tools/replay/frame_folder.h"
#include "tools/replay/output_system.h"
#include "tools/replay/replay_outputs.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTempPattern[] = ".replay-XXXXXX";

// With the system's reason for the last call that failed.
std::string WriteRefused(const std::string& name) {
  return CannotWrite(name, std::strerror(errno));
}

// Whether `folder` can hold a file called `file_name` at all, so that the final rename cannot
// fail on the name after the whole run.
bool NameFits(const fs::path& folder, const fs::path& file_name) {
  const long name_max = pathconf(folder.c_str(), _PC_NAME_MAX);
  const long path_max = pathconf(folder.c_str(), _PC_PATH_MAX);
  const auto fits = [](std::size_t size, long limit) {
    return limit < 0 || size <= static_cast<std::size_t>(limit);
  };
  return fits(file_name.native().size(), name_max) &&
         fits((folder / file_name).native().size() + 1, path_max);
}

// The mode the file would have had, written the ordinary way: an existing file's own, or the
// default for a new one under the umask.
mode_t ModeFor(const struct stat* existing) {
  if (existing != nullptr) return existing->st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Signal handlers make only async-signal-safe calls: the names they remove were made before the
// run and do not change while it goes on.
void RemoveStagedInSignal() {
  for (const StagedFile* file : StagedFiles())
    if (!file->temp_path.empty()) unlink(file->temp_path.c_str());
  AbandonFrameFolderInSignal();
}

// What each signal did before, put back before it is raised again: the default action, or a
// sanitizer's handler, which then reports as it would have.
struct {
  struct sigaction previous[NSIG] = {};
} signal_handling = {};

void RemoveStagedAndReraise(int signal_number) {
  RemoveStagedInSignal();
  sigaction(signal_number, &signal_handling.previous[signal_number], nullptr);
  raise(signal_number);  // taken once the handler returns, with the signal's own status
}

bool IsFifo(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

fs::path OutputTarget(const std::string& name) {
  std::error_code failure;
  const fs::path target = fs::weakly_canonical(fs::absolute(name), failure);
  return failure ? fs::absolute(name).lexically_normal() : target;
}

std::string MakeTempFile(const std::string& name, StagedFile& file) {
  file.name = name;
  file.path = OutputTarget(name);
  struct stat info {};
  const bool exists = stat(file.path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return CannotWrite(name, "it is a folder");
  if (exists && access(file.path.c_str(), W_OK) != 0) return WriteRefused(name);
  if (exists && !S_ISREG(info.st_mode)) {
    file.direct = true;
    return "";
  }
  const fs::path folder = file.path.parent_path();
  if (!NameFits(folder, file.path.filename()))
    return CannotWrite(name, std::strerror(ENAMETOOLONG));
  std::string temp = (folder / kTempPattern).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return WriteRefused(name);
  file.temp_path = temp;
  const bool moded = fchmod(fd, ModeFor(exists ? &info : nullptr)) == 0;
  const std::string reason = moded ? "" : std::strerror(errno);
  close(fd);
  return moded ? "" : CannotWrite(name, reason);
}

// A FIFO's open for writing waits until something reads it; that wait is said once, and a signal
// during it ends the run as any signal does. "" or the reason.
std::string WaitForReader(StagedFile& file) {
  if (!file.direct || file.fifo_fd >= 0 || !IsFifo(file.path)) return "";
  file.fifo_fd = open(file.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fifo_fd < 0 && errno == ENXIO) {
    std::fprintf(stderr, "fieldmenu-replay: waiting for %s (a FIFO) to be read\n",
                 file.name.c_str());
    std::fflush(stderr);
    do {
      file.fifo_fd = open(file.path.c_str(), O_WRONLY | O_CLOEXEC);
    } while (file.fifo_fd < 0 && errno == EINTR);
  }
  return file.fifo_fd < 0 ? WriteRefused(file.name) : "";
}

std::string CommitFile(const StagedFile& file) {
  if (file.direct || std::rename(file.temp_path.c_str(), file.path.c_str()) == 0) return "";
  return WriteRefused(file.name);
}

void CloseFifo(StagedFile& file) {
  if (file.fifo_fd >= 0) close(file.fifo_fd);
  file.fifo_fd = -1;
}

void RemoveTempFile(const StagedFile& file) {
  if (!file.temp_path.empty()) unlink(file.temp_path.c_str());
}

void RemoveStagedOutputsOnSignals() {
  for (int signal_number = 1; signal_number <= HighestSignal(); ++signal_number) {
    if (!EndsProcessByDefault(signal_number)) continue;
    struct sigaction& previous = signal_handling.previous[signal_number];
    if (sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
      continue;
    struct sigaction action {};
    action.sa_handler = RemoveStagedAndReraise;
    sigfillset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal_number, &action, nullptr);
  }
}
