// The headless runs behind window-sampler, on the real program with the repository's font.
#include "sampler_headless.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "menu/program.h"
#include "platform/draw/surface.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The 6-bit channels widened as a window shows them; written out here rather than taken from the
// window's code, so that a mistake there shows up as a difference.
std::vector<std::uint32_t> PaletteRgb() {
  std::vector<std::uint32_t> rgb;
  for (const Rgb6& c : DefaultVgaPalette()) {
    // Repeating the top two bits at the bottom makes the range end at full brightness: 63 becomes
    // 252 | 3 = 255, 32 becomes 128 | 2 = 130, and 0 stays 0.
    const auto widen = [](int v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); };
    rgb.push_back(widen(c.r) << 16 | widen(c.g) << 8 | widen(c.b));
  }
  return rgb;
}

// Each palette index as the first index of the same colour.
std::vector<std::uint8_t> FirstIndexOfColour(const std::vector<std::uint32_t>& palette_rgb) {
  std::vector<std::uint8_t> first(palette_rgb.size());
  for (std::size_t i = 0; i < palette_rgb.size(); ++i) {
    // Needs no bound, since entry i matches itself at the latest. If entries 3 and 9 shared a
    // colour, both would map to 3.
    std::size_t j = 0;
    while (palette_rgb[j] != palette_rgb[i]) ++j;
    first[i] = static_cast<std::uint8_t>(j);
  }
  return first;
}

// Both hash functions below end here, so a surface and a screen grab compare equal when their
// canonical indices do.
PictureHash HashOfBytes(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view view(reinterpret_cast<const char*>(bytes), size);
  return std::hash<std::string_view>{}(view) | 1;  // never 0, a colour outside the palette
}

PictureHash HashOfSurface(const std::vector<std::uint8_t>& first_index) {
  // Kept between calls because a hash is taken after each watched drawing; calls must therefore
  // not overlap.
  static std::vector<std::uint8_t> canonical(kPictureWidth * kPictureHeight);
  const std::uint8_t* pixels = SurfacePixels();
  for (std::size_t i = 0; i < canonical.size(); ++i) canonical[i] = first_index[pixels[i]];
  return HashOfBytes(canonical.data(), canonical.size());
}

}  // namespace

Drawn DrawHeadless(const std::string& keys_before, const std::string& keys, Animation animation) {
  Drawn drawn;
  drawn.palette_rgb = PaletteRgb();
  const std::vector<std::uint8_t> first_index = FirstIndexOfColour(drawn.palette_rgb);
  std::size_t keys_taken = 0;
  RunSetup setup;
  setup.input = RunInput::kBytes;
  setup.input_bytes = keys_before + keys;
  // Counts handoffs, one expected per input byte: with three keys before, it turns true at the
  // fourth handoff. The handoff callback counts first and then hashes, so the picture the first
  // watched key found is included.
  const auto watching = [&] { return keys_taken > keys_before.size(); };
  setup.on_key_handoff = [&](std::string_view) {
    ++keys_taken;
    if (watching()) drawn.states.insert(HashOfSurface(first_index));
  };
  setup.after_each_drawing = [&] {
    if (watching()) drawn.states.insert(HashOfSurface(first_index));
  };
  setup.on_animation_step = [&](Animation which, int step, int) {
    if (which != animation) return;
    // A new run of the animation discards the previous one's steps. This does not wait for the
    // watched keys, so a run during keys_before is kept if no later one replaces it.
    if (step == 1) drawn.steps.clear();
    drawn.steps.push_back(HashOfSurface(first_index));
  };
  const fs::path previous = fs::current_path();
  {
    ScratchDir dir;
    fs::copy_file(fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt", dir / "scr13.fnt");
    fs::current_path(dir.path());
    const int status = RunProgramInProcess(setup);
    if (status != 0) std::fprintf(stderr, "window-sampler: the headless run ended %d\n", status);
    // Must come before the block ends, so that the process has left the scratch directory when dir
    // is destroyed.
    fs::current_path(previous);
  }
  drawn.final_state = HashOfSurface(first_index);
  return drawn;
}

PictureHash HashOfColours(const std::vector<std::uint32_t>& picture,
                          const std::vector<std::uint32_t>& palette_rgb) {
  std::unordered_map<std::uint32_t, std::uint8_t> index_of;
  // Counts down so that lower indices overwrite higher ones, giving the same choice as
  // FirstIndexOfColour; without that, equal pictures would hash differently.
  for (std::size_t i = palette_rgb.size(); i-- > 0;)
    index_of[palette_rgb[i]] = static_cast<std::uint8_t>(i);  // the first index wins
  std::vector<std::uint8_t> canonical(picture.size());
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const auto found = index_of.find(picture[i]);
    if (found == index_of.end()) return 0;
    canonical[i] = found->second;
  }
  return HashOfBytes(canonical.data(), canonical.size());
}
