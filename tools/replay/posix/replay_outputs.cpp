// Outputs written whole or not at all. Each file is first written under a temporary name in the
// folder it goes to, so that the rename that puts it in place stays on one file system and either
// happens or does not; the frames are gathered in a staging folder inside the frames folder. A
// failure anywhere removes what was staged, and whatever stood at the final names stays as it was.
#include "tools/replay/replay_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/lifetime/ending_signals.h"
#include "platform/host/lifetime/posix/signal_defaults.h"
#include "platform/picture/surface_png.h"
#include "tools/gif_session.h"
#include "tools/replay/frame_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTempPattern[] = ".replay-XXXXXX";

// A file on its way to `path`. An output that already exists and is not a regular file (a
// device, a pipe) cannot be replaced by a rename and is written straight into instead.
struct StagedFile {
  std::string name;  // as given, for messages
  fs::path path;     // where it goes: a symbolic link's target, so the link itself stays
  std::string temp_path;
  bool direct = false;
  // A FIFO's writing end, held from the moment it has a reader until the run is over, so that the
  // writes that open it again by name never wait.
  int fifo_fd = -1;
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

// The path an output name stands for, links followed where they exist; the name as written when
// it cannot be followed (a part too long, say), which the checks then refuse.
fs::path Target(const std::string& name) {
  std::error_code failure;
  const fs::path target = fs::weakly_canonical(fs::absolute(name), failure);
  return failure ? fs::absolute(name).lexically_normal() : target;
}

// Every refusal says why, so that the user knows what to change: the system's reason for the
// last call that failed, unless a reason of our own is given.
std::string CannotWrite(const std::string& name, const std::string& reason = std::strerror(errno)) {
  return "cannot write " + name + ": " + reason;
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

std::string MakeTempFile(const std::string& name, StagedFile& file) {
  file.name = name;
  file.path = Target(name);
  struct stat info {};
  const bool exists = stat(file.path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return CannotWrite(name, "it is a folder");
  if (exists && access(file.path.c_str(), W_OK) != 0) return CannotWrite(name);
  if (exists && !S_ISREG(info.st_mode)) {
    file.direct = true;
    return "";
  }
  const fs::path folder = file.path.parent_path();
  if (!NameFits(folder, file.path.filename()))
    return CannotWrite(name, std::strerror(ENAMETOOLONG));
  std::string temp = (folder / kTempPattern).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return CannotWrite(name);
  file.temp_path = temp;
  const bool moded = fchmod(fd, ModeFor(exists ? &info : nullptr)) == 0;
  const std::string reason = moded ? "" : std::strerror(errno);
  close(fd);
  return moded ? "" : CannotWrite(name, reason);
}

// Frame files are named by number, so an output among them would be overwritten.
bool IsFrameName(const fs::path& path, const fs::path& frames_dir) {
  return path.parent_path() == frames_dir && IsFrameFileName(path.filename().string());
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
  const fs::path first = Target(a);
  const fs::path second = Target(b);
  return first == second || fs::equivalent(first, second, ignored);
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
  const fs::path frames = Target(*outputs.frames);
  for (const NamedOutput& file : files) {
    if (Target(*file.name) == frames)
      return std::string(file.label) + " and --frames name the same path: " + *outputs.frames;
    if (IsFrameName(Target(*file.name), frames)) return "a frame would replace " + *file.name;
  }
  return "";
}

// Messages name the file the user asked for, not its temporary stand-in.
std::string NamingTheOutput(std::string error, const std::string& temp, const std::string& name) {
  if (error.starts_with(temp)) error.replace(0, temp.size(), name);
  return error;
}

std::string WritePicture(const StagedFile& file) {
  const std::string& where = file.direct ? file.path.string() : file.temp_path;
  std::string error;
  if (WriteSurfacePng(where, &error)) return "";
  return NamingTheOutput(error, where, file.name);
}

std::string StageText(const StagedFile& file, const std::string& text) {
  std::ofstream out(file.direct ? file.path.string() : file.temp_path,
                    std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return out ? "" : file.name + ": cannot be written";
}

std::string CommitFile(const StagedFile& file) {
  if (file.direct || std::rename(file.temp_path.c_str(), file.path.c_str()) == 0) return "";
  return CannotWrite(file.name);
}

// Signal handlers make only async-signal-safe calls: the names they remove were made before the
// run and do not change while it goes on.
void RemoveStagedInSignal() {
  for (const StagedFile* file : {&staged.picture, &staged.state, &staged.gif, &staged.narration})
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
  return file.fifo_fd < 0 ? CannotWrite(file.name) : "";
}

void CloseFifo(StagedFile& file) {
  if (file.fifo_fd >= 0) close(file.fifo_fd);
  file.fifo_fd = -1;
}

}  // namespace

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
  const StagedFile& file = staged.gif;
  return file.direct ? file.path.string() : file.temp_path;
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
    for (StagedFile* file : {&staged.picture, &staged.state, &staged.gif, &staged.narration})
      CloseFifo(*file);
    staged = {};
  }
  return error;
}

void AbandonOutputs() {
  const EndingSignalsHeld held;
  AbandonGifSession();
  for (StagedFile* file : {&staged.picture, &staged.state, &staged.gif, &staged.narration}) {
    if (!file->temp_path.empty()) unlink(file->temp_path.c_str());
    CloseFifo(*file);
  }
  AbandonFrameFolder();
  staged = {};
}
