// The tests' way into the in-process runner: a directory with the font, standard output taken,
// and the screens kept. The surface, the game state and the font are still there after the run.
#include "tests/support/program_runner.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "menu/program.h"
#include "tests/support/output_capture.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The repository's font in a fresh directory, made current for the run; the directory it
// leaves becomes current again after, and the scratch directory goes.
class FontDirectory {
 public:
  FontDirectory() : previous_(fs::current_path()) {
    fs::copy_file(fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt", dir_ / "scr13.fnt");
    fs::current_path(dir_.path());
  }
  ~FontDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
  ScratchDir dir_;
};

// Runs the program as `setup` says, with the options' hooks, in a directory of its own.
ProgramRun Run(RunSetup setup, const RunOptions& options) {
  ProgramRun run;
  setup.on_key_handoff = [&](std::string_view) {
    ++run.keys_taken;
    if (options.capture_screens) run.screens_at_keys.push_back(CaptureScreen());
  };
  setup.after_each_drawing = options.after_each_drawing;
  setup.on_animation_step = options.on_animation_step;
  {
    FontDirectory font_dir;
    // The options' hook runs in the run's directory; standard output is taken only after it.
    std::optional<CapturedStdout> capture;
    setup.before_start = [&] {
      if (options.before_start) options.before_start();
      capture.emplace();
    };
    run.status = RunProgramInProcess(setup);
    run.output = capture ? capture->Text() : std::string();
  }
  run.final_screen = CaptureScreen();
  return run;
}

// Built with a stream: GCC 12 at -O3 warns falsely (-Wrestrict) about a chain of string +.
std::string DescribePixelDifference(int x, int y, int a, int b) {
  std::ostringstream text;
  text << "(" << x << ", " << y << "): " << a << " vs " << b;
  return text.str();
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
        if (where != nullptr) *where = DescribePixelDifference(x, y, a.At(x, y), b.At(x, y));
        return false;
      }
  return true;
}
