// Runs the whole program in-process on the headless display, the way a player's keys or a
// redirected file drive it, and keeps what it left: exit status, printed text, screens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw/surface.h"

// A copy of the surface's pixels.
struct Screen {
  std::vector<std::uint8_t> pixels;
  std::uint8_t At(int x, int y) const { return pixels[y * kScreenWidth + x]; }
};

Screen CaptureScreen();

struct RunOptions {
  // Keep the surface as it stood just before each key was handed to the program.
  bool capture_screens = false;
  // Runs after every module is reset, in the run's directory, just before the program starts.
  // The starting data only fills the rows it names, so rows set here beyond them stay.
  std::function<void()> before_start = nullptr;
  // Runs after every drawing operation of the run, to see states that the next operation hides.
  std::function<void()> after_each_drawing = nullptr;
  // Runs after each step of an animation: which one, the step from 1, and how many it has.
  std::function<void(Animation animation, int step, int steps)> on_animation_step = nullptr;
};

struct ProgramRun {
  int status = -1;
  std::string output;                   // everything the program printed on standard output
  Screen final_screen;                  // the surface as the program's end left it
  std::vector<Screen> screens_at_keys;  // with capture_screens: before each key was handed over
  long keys_taken = 0;                  // keys the program took, up to its end
};

// Runs the program with `keys` as redirected input, one byte per poll, in a fresh temporary
// directory holding a copy of the repository's scr13.fnt, and restores the current directory
// after. Every module is reset first; the game state, the font and the surface stay as the run
// left them until the next run.
ProgramRun RunProgramOnBytes(const std::string& keys, const RunOptions& options = {});

// As above, with the keys queued as the keyboard gives them (a key may be two characters).
// The keys must end the program, since with the queue empty it waits for ever.
ProgramRun RunProgramOnQueuedKeys(const std::vector<std::string>& keys,
                                  const RunOptions& options = {});

// Whether two screens agree on every pixel of the rectangle, both bounds included; on a
// difference `where` names the first pixel that differs.
bool SameRegion(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2,
                std::string* where = nullptr);
