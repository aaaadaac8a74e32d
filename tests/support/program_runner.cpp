// The tests' way into the in-process runner: a directory with the font, standard output taken,
// and the screens kept. The surface, the game state and the font are still there after the run.
#include "tests/support/program_runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "menu/program.h"

namespace fs = std::filesystem;

namespace {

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

// Runs the program as `setup` says, with the options' hooks, in a directory of its own.
ProgramRun Run(RunSetup setup, const RunOptions& options) {
  ProgramRun run;
  setup.on_key_handoff = [&](std::string_view) {
    ++run.keys_taken;
    if (options.capture_screens) run.screens_at_keys.push_back(CaptureScreen());
  };
  setup.after_each_drawing = options.after_each_drawing;
  {
    FontDirectory font_dir;
    // The options' hook runs in the run's directory; standard output is taken only after it.
    std::optional<StdoutCapture> capture;
    setup.before_start = [&] {
      if (options.before_start) options.before_start();
      capture.emplace();
    };
    run.status = RunProgramInProcess(setup);
    run.output = capture ? capture->Finish() : std::string();
  }
  run.final_screen = CaptureScreen();
  return run;
}

}  // namespace

Screen CaptureScreen() {
  const std::uint8_t* pixels = SurfacePixels();
  return Screen{std::vector<std::uint8_t>(pixels, pixels + kScreenWidth * kScreenHeight)};
}

ProgramRun RunProgramOnBytes(const std::string& keys, const RunOptions& options) {
  RunSetup setup;
  setup.input = RunInput::kBytes;
  setup.input_bytes = keys;
  return Run(std::move(setup), options);
}

ProgramRun RunProgramOnQueuedKeys(const std::vector<std::string>& keys, const RunOptions& options) {
  RunSetup setup;
  setup.input = RunInput::kKeyboard;
  setup.queued_keys = keys;
  return Run(std::move(setup), options);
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
