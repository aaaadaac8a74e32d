// The in-process program runner. The program ends by throwing ProgramExit, so the surface, the
// game state and the font are still there to look at when the run returns.
#include "tests/support/program_runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "menu/program.h"
#include "platform/display.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

// The key-handoff observer and the backend hooks are plain functions, so what they need is here.
struct {
  bool capture = false;
  std::vector<Screen> screens;
  long keys_taken = 0;
  std::function<void()> after_each_drawing;
} observed = {};

void TakeScreenAtKey(std::string_view) {
  ++observed.keys_taken;
  if (observed.capture) observed.screens.push_back(CaptureScreen());
}

bool OpenWatchedDisplay() {
  return kHeadlessBackend.open();
}

void WatchDrawing() {
  kHeadlessBackend.surface_changed();
  if (observed.after_each_drawing) observed.after_each_drawing();
}

void PumpWatchedDisplay(bool may_sleep) {
  kHeadlessBackend.pump(may_sleep);
}

void CloseWatchedDisplay() {
  kHeadlessBackend.close();
}

// The headless backend with a look at the surface after every drawing operation.
const DisplayBackend kWatchedHeadlessBackend = {OpenWatchedDisplay, WatchDrawing,
                                                PumpWatchedDisplay, CloseWatchedDisplay};

// A fresh directory with the repository's font in it, made current for the run and removed after.
class FontDirectory {
 public:
  FontDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "fieldmenu-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    fs::copy_file(fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt", dir_ / "scr13.fnt");
    fs::current_path(dir_);
  }
  ~FontDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  FontDirectory(const FontDirectory&) = delete;
  FontDirectory& operator=(const FontDirectory&) = delete;

 private:
  fs::path previous_;
  fs::path dir_;
};

// Sends standard output to a temporary file for the life of the object and gives back what
// arrived there.
class StdoutCapture {
 public:
  StdoutCapture() : file_(std::tmpfile()) {
    std::fflush(stdout);
    saved_fd_ = dup(STDOUT_FILENO);
    dup2(fileno(file_), STDOUT_FILENO);
  }
  ~StdoutCapture() { Restore(); }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  std::string Finish() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text += static_cast<char>(c);
    return text;
  }

 private:
  void Restore() {
    if (saved_fd_ < 0) return;
    std::fflush(stdout);
    dup2(saved_fd_, STDOUT_FILENO);
    close(saved_fd_);
    saved_fd_ = -1;
  }
  std::FILE* file_;
  int saved_fd_ = -1;
};

// Runs the program, set up by `choose_input`, to its end.
template <typename ChooseInput>
ProgramRun Run(const RunOptions& options, ChooseInput choose_input) {
  ResetProgramState();
  UseDisplayBackend(options.after_each_drawing ? &kWatchedHeadlessBackend : &kHeadlessBackend);
  SetExitMode(ExitMode::kThrowProgramExit);
  choose_input();
  observed.capture = options.capture_screens;
  observed.screens.clear();
  observed.keys_taken = 0;
  observed.after_each_drawing = options.after_each_drawing;
  SetKeyHandoffObserver(TakeScreenAtKey);

  ProgramRun run;
  {
    FontDirectory font_dir;
    if (options.before_start) options.before_start();
    StdoutCapture capture;
    try {
      RunProgram();
    } catch (const ProgramExit& exit) {
      run.status = exit.status;
    }
    run.output = capture.Finish();
  }
  SetKeyHandoffObserver(nullptr);
  observed.after_each_drawing = nullptr;
  run.final_screen = CaptureScreen();
  run.screens_at_keys = std::move(observed.screens);
  run.keys_taken = observed.keys_taken;
  observed.screens.clear();
  return run;
}

}  // namespace

Screen CaptureScreen() {
  const std::uint8_t* pixels = SurfacePixels();
  return Screen{std::vector<std::uint8_t>(pixels, pixels + kScreenWidth * kScreenHeight)};
}

ProgramRun RunProgramOnBytes(const std::string& keys, const RunOptions& options) {
  return Run(options, [&] { UseRedirectedInputBytes(keys); });
}

ProgramRun RunProgramOnQueuedKeys(const std::vector<std::string>& keys, const RunOptions& options) {
  return Run(options, [&] {
    UseKeyboardInput();
    for (const std::string& key : keys) QueueKey(key);
  });
}

bool SameRegion(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2,
                std::string* where) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        if (where != nullptr)
          *where = "(" + std::to_string(x) + ", " + std::to_string(y) +
                   "): " + std::to_string(a.At(x, y)) + " vs " + std::to_string(b.At(x, y));
        return false;
      }
  return true;
}
