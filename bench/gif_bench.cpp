// The replay's GIF per frame beside giflib's own encoding of the same frames: the frames of a
// session of list keys, taken as the replay takes them (each state a key waits in, the burst's
// frames, every shown slide step, equal neighbours merged), written through fieldmenu's writer
// (the change found, the rectangle upscaled, then encoded) and by giflib alone from rectangles
// upscaled and cut out beforehand. Both write the same file to the same temporary folder; the
// files must come out byte for byte the same.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "menu/program.h"
#include "platform/display.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "tools/gif_session.h"
#include "tools/surface_gif.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::size_t kSurfaceBytes = std::size_t{kScreenWidth} * kScreenHeight;

std::vector<GifFrame> recorded;

void Take(int delay_cs) {
  const std::uint8_t* pixels = SurfacePixels();
  if (!recorded.empty() && std::memcmp(recorded.back().pixels.data(), pixels, kSurfaceBytes) == 0) {
    recorded.back().delay_cs += delay_cs;
    return;
  }
  recorded.push_back(SurfaceGifFrame(delay_cs));
}

// The session's frames for `keys` list keys, as the replay's GIF takes them.
std::vector<GifFrame> SessionFrames(int keys) {
  std::mt19937 random(8246);
  const std::string inside = "824655 82";
  std::string script;
  for (int entry = 0; static_cast<int>(script.size()) < keys; ++entry) {
    script += entry % 2 == 0 ? "5" : "25";
    for (int i = 0; i < 40; ++i) script += inside[random() % inside.size()];
    script += '+';
  }
  script.resize(static_cast<std::size_t>(keys));
  recorded.clear();
  RunSetup setup;
  setup.input = RunInput::kBytes;
  setup.input_bytes = script;
  setup.on_key_handoff = [](std::string_view) { Take(kGifKeyWait_cs); };
  setup.on_animation_step = [](Animation animation, int step, int steps) {
    if (animation == Animation::kBurst) Take(kGifBurstFrame_cs);
    if (animation == Animation::kSlideOpen &&
        step * kGifSlideFrames / steps != (step - 1) * kGifSlideFrames / steps)
      Take(kGifSlideFrame_cs);
  };
  RunProgramInProcess(setup);
  Take(kGifLastState_cs);
  return std::move(recorded);
}

// One frame as giflib is handed it: the rectangle and its rows, upscaled already.
struct PreparedFrame {
  int left, top, width, height, delay_cs;
  std::vector<GifPixelType> rows;
};

// The rectangles fieldmenu's writer stores, read back from its file.
std::vector<PreparedFrame> PrepareFromFile(const std::string& path) {
  std::vector<PreparedFrame> frames;
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) return frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    frames.push_back(
        {d.Left, d.Top, d.Width, d.Height, control.DelayTime,
         std::vector<GifPixelType>(image.RasterBits, image.RasterBits + d.Width * d.Height)});
  }
  DGifCloseFile(gif, &code);
  return frames;
}

bool GiflibAlone(const std::string& path, const std::vector<PreparedFrame>& frames) {
  int code = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &code);
  if (gif == nullptr) return false;
  GifColorType colours[kPaletteSize];
  const Palette& palette = CurrentPalette();
  for (int i = 0; i < kPaletteSize; ++i)
    colours[i] = {WidenChannel(palette[i].r), WidenChannel(palette[i].g),
                  WidenChannel(palette[i].b)};
  ColorMapObject* map = GifMakeMapObject(kPaletteSize, colours);
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  static const char kApplication[] = "NETSCAPE2.0";
  const GifByteType loop_count[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, 11, kApplication) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof loop_count, loop_count) == GIF_OK &&
       EGifPutExtensionTrailer(gif) == GIF_OK;
  for (const PreparedFrame& f : frames) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = f.delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const int length = static_cast<int>(EGifGCBToExtension(&control, extension));
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK &&
         EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < f.height; ++y)
      ok = EGifPutLine(gif, const_cast<GifPixelType*>(&f.rows[std::size_t(y) * f.width]),
                       f.width) == GIF_OK;
  }
  return EGifCloseFile(gif, &code) == GIF_OK && ok;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_GifPerFrame(benchmark::State& state) {
  const std::vector<GifFrame> frames = SessionFrames(400);
  const std::string folder = std::filesystem::temp_directory_path() / "fieldmenu-gif-bench-XXXXXX";
  std::string made = folder;
  if (mkdtemp(made.data()) == nullptr) return state.SkipWithError("no temporary folder");
  const std::string ours = made + "/ours.gif";
  const std::string theirs = made + "/giflib.gif";
  std::string error;
  const auto write_ours = [&] {
    if (!WriteSurfaceGif(ours, frames, GifSize{kWidth, kHeight}, &error)) std::abort();
  };
  write_ours();
  const std::vector<PreparedFrame> prepared = PrepareFromFile(ours);
  const bool same = prepared.size() == frames.size() && GiflibAlone(theirs, prepared) &&
                    Contents(ours) == Contents(theirs);
  if (same) {
    bench::MeasureBeside(state, write_ours, [&] {
      if (!GiflibAlone(theirs, prepared)) std::abort();
    });
    // Per frame rather than per file.
    for (const char* counter : {"subject_ns", "beside_ns"})
      state.counters[counter] = state.counters[counter] / static_cast<double>(frames.size());
    state.counters["frames"] = static_cast<double>(frames.size());
  }
  std::filesystem::remove_all(made);
  if (!same) state.SkipWithError("giflib alone did not write the same file");
}
BENCHMARK(BM_GifPerFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
