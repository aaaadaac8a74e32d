// Animated GIF pictures of surface states: each frame a full 320 x 200 picture of palette indices
// shown for its own time, with the surface's 256-entry palette, encoded and written as it comes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GifFrame {
  std::vector<std::uint8_t> pixels;  // kScreenWidth * kScreenHeight indices, row by row
  int delay_cs = 0;                  // how long it shows, in hundredths of a second
};

// The surface's pixels as a frame.
GifFrame SurfaceGifFrame(int delay_cs);

// The picture's size in the file: each output pixel takes the surface pixel under its centre
// (nearest neighbour), so 640 x 480 shows the 4:3 shape a 320 x 200 display had. At least the
// surface's size.
struct GifSize {
  int width = 0;
  int height = 0;
};

// A GIF that loops for ever, written frame by frame: what it holds is the frame written last and
// the rows being encoded, whatever the number of frames. Each frame after the first stores only
// the rectangle that changed.
class GifWriter {
 public:
  GifWriter();
  ~GifWriter();  // closes the file if it is still open, as Abandon does
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Creates (or empties) the file, with the current palette. False, with a reason, when the file
  // cannot be made or the size is smaller than the surface.
  bool Open(const std::string& path, GifSize size, std::string* error);
  // Encodes and writes one frame of kScreenWidth * kScreenHeight indices. False, with a reason,
  // when it cannot be written (the disk is full, memory ran out); the file is then unfinished.
  bool Put(const std::uint8_t* pixels, int delay_cs, std::string* error);
  // Ends the file. False, with a reason, when its last bytes cannot be written or no frame was.
  bool Close(std::string* error);
  // Closes the file without ending it, for a writer whose file is going to be removed.
  void Abandon();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Writes the frames as one GIF, scaled to `size`. Returns false, with a reason in `error`, when
// the file cannot be written or there are no frames.
bool WriteSurfaceGif(const std::string& path, const std::vector<GifFrame>& frames, GifSize size,
                     std::string* error);
