// key-to-picture-peer: the least an SDL2 program can do to answer a key with a picture, set up as
// fieldmenu's window is (full-screen on the desktop, no vsync, nearest scaling, one streaming
// ARGB texture of 320 x 200 letter-boxed at 4:3, text input on): each press of KEY_A or KEY_B shows
// its picture, converted from palette indices through a colour table as fieldmenu does, in one
// present. fieldmenu's key to picture is measured beside it (scripts/run-bench).
//
//   key-to-picture-peer A.png B.png KEY_A KEY_B   (the pictures as fieldmenu-replay writes them)
#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/present/letterbox.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// A picture as palette indices and its palette, as a present in fieldmenu converts them.
struct Picture {
  std::vector<std::uint8_t> indices;
  std::uint32_t argb[256] = {};
};

bool Read(const char* path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<png_byte> colours(PNG_IMAGE_COLORMAP_SIZE(image));
  picture.indices.resize(PNG_IMAGE_SIZE(image));
  if (image.width != kWidth || image.height != kHeight ||
      png_image_finish_read(&image, nullptr, picture.indices.data(), 0, colours.data()) == 0)
    return false;
  for (std::size_t i = 0; i < image.colormap_entries; ++i)
    picture.argb[i] =
        0xFF000000u | colours[3 * i] << 16 | colours[3 * i + 1] << 8 | colours[3 * i + 2];
  return true;
}

void Show(SDL_Renderer* renderer, SDL_Texture* texture, const Picture& picture) {
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return;
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) + y * pitch);
    for (int x = 0; x < kWidth; ++x) row[x] = picture.argb[picture.indices[y * kWidth + x]];
  }
  SDL_UnlockTexture(texture);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const LetterboxRect fit =
      FitPicture(width, height, PictureAspect::kFourThree, IntegerScale::kOff);
  const SDL_Rect destination{fit.x, fit.y, fit.width, fit.height};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &destination);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: key-to-picture-peer A.png B.png KEY_A KEY_B\n");
    return 2;
  }
  Picture pictures[2];
  if (!Read(argv[1], pictures[0]) || !Read(argv[2], pictures[1])) {
    std::fprintf(stderr, "key-to-picture-peer: cannot read the pictures\n");
    return 1;
  }
  const SDL_Keycode keys[2] = {SDL_GetKeyFromName(argv[3]), SDL_GetKeyFromName(argv[4])};
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_DisplayMode desktop{};
  SDL_GetDesktopDisplayMode(0, &desktop);
  SDL_Window* window = SDL_CreateWindow("key-to-picture-peer", 0, 0, desktop.w, desktop.h,
                                        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer != nullptr
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                             : nullptr;
  if (texture == nullptr) return 1;
  SDL_ShowWindow(window);
  SDL_StartTextInput();  // as fieldmenu, which reads what each key types
  int shown = 0;
  Show(renderer, texture, pictures[shown]);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      Show(renderer, texture, pictures[shown]);
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) continue;
    for (int i = 0; i < 2; ++i)
      if (event.key.keysym.sym == keys[i]) {
        shown = i;
        Show(renderer, texture, pictures[shown]);
      }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
