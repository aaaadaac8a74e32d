// The item-list redraw by two peers, each timed beside the list's own redraw in the same run: the
// way an SDL user would draw text, a colour-keyed blit per glyph from a glyph sheet in each colour
// (shadow first, one pixel right and down, then the ink), and SDL2_gfx drawing each run of set
// bits of every glyph column as a vertical line (vlineRGBA) through SDL's software renderer, both
// onto an 8-bit surface. A peer's surface starts as a copy of fieldmenu's and must end equal to
// it, pixel for pixel.
//
// SDL stays in window/; this benchmark and the idle window's peer include it only because they
// measure a library beside the program, and are no part of it.
#include <SDL2/SDL.h>
#include <SDL2/SDL2_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "bench/bench_support.h"
#include "bench/reference_text.h"
#include "platform/draw/surface.h"
#include "widgets/font.h"

namespace {

using bench::PlacedText;

constexpr int kGlyphHeight = 9;

// An 8-bit surface whose palette is the program's, so each palette index maps back to itself.
struct Peer {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::array<SDL_Color, kPaletteSize> colours{};

  bool Open() {
    surface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 8, SDL_PIXELFORMAT_INDEX8);
    if (surface == nullptr) return false;
    const Palette& palette = CurrentPalette();
    const auto widen = [](std::uint8_t six_bits) {
      return static_cast<Uint8>((six_bits << 2) | (six_bits >> 4));
    };
    for (int i = 0; i < kPaletteSize; ++i)
      colours[i] = SDL_Color{widen(palette[i].r), widen(palette[i].g), widen(palette[i].b), 255};
    SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, kPaletteSize);
    renderer = SDL_CreateSoftwareRenderer(surface);
    return renderer != nullptr;
  }
  void Close() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  void CopyFrom(const std::uint8_t* pixels) {
    for (int y = 0; y < kScreenHeight; ++y)
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                  pixels + y * kScreenWidth, kScreenWidth);
  }
  bool Equals(const std::uint8_t* pixels) const {
    for (int y = 0; y < kScreenHeight; ++y) {
      if (std::memcmp(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                      pixels + y * kScreenWidth, kScreenWidth) != 0)
        return false;
    }
    return true;
  }
  // Each run of set bits, top to bottom, as one vertical line.
  void Column(int x, int top, int colour, std::uint16_t mask) {
    const SDL_Color c = colours[colour & 0xFF];
    for (int row = 0; row < kGlyphHeight;) {
      if (((mask >> (15 - row)) & 1) == 0) {
        ++row;
        continue;
      }
      int last = row;
      while (last + 1 < kGlyphHeight && ((mask >> (15 - (last + 1))) & 1)) ++last;
      vlineRGBA(renderer, static_cast<Sint16>(x), static_cast<Sint16>(top + row),
                static_cast<Sint16>(top + last), c.r, c.g, c.b, 255);
      row = last + 1;
    }
  }
  void Redraw(const std::vector<PlacedText>& texts, const bench::ReferenceFont& font) {
    for (const PlacedText& t : texts) {
      for (std::size_t position = 0; position < t.text.size(); ++position) {
        const auto code = static_cast<unsigned char>(t.text[position]);
        const auto& masks = font[code < kFirstFontCode ? 0 : code - kFirstFontCode];
        for (int column = 0; column < kGlyphColumns; ++column) {
          if (masks[column] == 0) continue;
          const int x = t.x + kGlyphColumns * static_cast<int>(position) + column;
          if (t.shadow != -1) Column(x + 1, t.y + 1, t.shadow, masks[column]);
          Column(x, t.y, t.colour, masks[column]);
        }
      }
    }
    SDL_RenderFlush(renderer);  // the software renderer queues its lines until a flush
  }
};

// Glyph sheets for the blit peer: one 8-bit surface per colour, all 224 glyphs side by side, the
// set pixels in that colour and the rest the colour key.
struct GlyphSheets {
  static constexpr Uint8 kKey = 0;  // no glyph pixel is drawn in colour 0
  std::array<SDL_Surface*, kPaletteSize> sheets{};
  std::array<bool, kFontCodes> blank{};

  bool Make(const bench::ReferenceFont& font, const Peer& peer,
            std::initializer_list<int> colours) {
    for (int code = 0; code < kFontCodes; ++code)
      blank[code] = std::all_of(font[code].begin(), font[code].end(),
                                [](std::uint16_t mask) { return mask == 0; });
    for (const int colour : colours) {
      SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kGlyphColumns * kFontCodes,
                                                          kGlyphHeight, 8, SDL_PIXELFORMAT_INDEX8);
      if (sheet == nullptr) return false;
      sheets[colour] = sheet;
      SDL_SetPaletteColors(sheet->format->palette, peer.colours.data(), 0, kPaletteSize);
      for (int y = 0; y < kGlyphHeight; ++y) {
        auto* row = static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch;
        for (int code = 0; code < kFontCodes; ++code)
          for (int column = 0; column < kGlyphColumns; ++column)
            row[code * kGlyphColumns + column] =
                (font[code][column] >> (15 - y)) & 1 ? static_cast<Uint8>(colour) : kKey;
      }
      SDL_SetColorKey(sheet, SDL_TRUE, kKey);
    }
    return true;
  }
  void Free() {
    for (SDL_Surface* sheet : sheets)
      if (sheet != nullptr) SDL_FreeSurface(sheet);
  }
  void Redraw(const std::vector<PlacedText>& texts, SDL_Surface* screen) {
    for (const PlacedText& t : texts) {
      for (std::size_t position = 0; position < t.text.size(); ++position) {
        const auto code = static_cast<unsigned char>(t.text[position]);
        const int index = code < kFirstFontCode ? 0 : code - kFirstFontCode;
        if (blank[index]) continue;
        SDL_Rect glyph{index * kGlyphColumns, 0, kGlyphColumns, kGlyphHeight};
        const int x = t.x + kGlyphColumns * static_cast<int>(position);
        if (t.shadow != -1) {
          SDL_Rect at{x + 1, t.y + 1, 0, 0};
          SDL_BlitSurface(sheets[t.shadow], &glyph, screen, &at);
        }
        SDL_Rect at{x, t.y, 0, 0};
        SDL_BlitSurface(sheets[t.colour], &glyph, screen, &at);
      }
    }
  }
};

void BM_ItemListRedrawSdlBlit(benchmark::State& state) {
  bench::DrawItemListWindow();
  const std::vector<PlacedText> texts = bench::ItemListTexts();
  const bench::ReferenceFont font = bench::ConvertFontTable();
  Peer peer;
  GlyphSheets glyphs;
  const auto end = [&](const char* error) {
    if (error != nullptr) state.SkipWithError(error);
    glyphs.Free();
    peer.Close();
  };
  if (!peer.Open() || !glyphs.Make(font, peer, {14, 15, 19})) return end(SDL_GetError());
  peer.CopyFrom(SurfacePixels());
  glyphs.Redraw(texts, peer.surface);
  bench::RedrawAsTheMenusDo();
  if (!peer.Equals(SurfacePixels()))
    return end("the glyph blits and DrawText left different surfaces");
  bench::MeasureBeside(
      state,
      [&] {
        glyphs.Redraw(texts, peer.surface);
        benchmark::DoNotOptimize(peer.surface->pixels);
      },
      [] {
        bench::RedrawAsTheMenusDo();
        benchmark::DoNotOptimize(SurfacePixels());
      });
  end(nullptr);
}
BENCHMARK(BM_ItemListRedrawSdlBlit)->Unit(benchmark::kMicrosecond);

void BM_ItemListRedrawSdlGfx(benchmark::State& state) {
  bench::DrawItemListWindow();
  const std::vector<PlacedText> texts = bench::ItemListTexts();
  const bench::ReferenceFont font = bench::ConvertFontTable();
  Peer peer;
  if (!peer.Open()) {
    state.SkipWithError(SDL_GetError());
    peer.Close();
    return;
  }
  peer.CopyFrom(SurfacePixels());
  peer.Redraw(texts, font);
  bench::RedrawAsTheMenusDo();
  if (!peer.Equals(SurfacePixels())) {
    state.SkipWithError("SDL2_gfx and DrawText left different surfaces");
    peer.Close();
    return;
  }
  bench::MeasureBeside(
      state,
      [&] {
        peer.Redraw(texts, font);
        benchmark::DoNotOptimize(peer.surface->pixels);
      },
      [] {
        bench::RedrawAsTheMenusDo();
        benchmark::DoNotOptimize(SurfacePixels());
      });
  peer.Close();
}
BENCHMARK(BM_ItemListRedrawSdlGfx)->Unit(benchmark::kMicrosecond);

}  // namespace
