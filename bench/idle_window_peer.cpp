// idle-window-peer: the least an SDL2 program can do while it waits: one window, one picture, then
// SDL_WaitEvent until it is closed or stopped. The idle window is measured beside it.
//
//   idle-window-peer [--joystick]   (--joystick: with SDL's virtual joystick attached and open)
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool joystick = argc > 1 && std::strcmp(argv[1], "--joystick") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | (joystick ? SDL_INIT_JOYSTICK : 0)) != 0) return 1;
  if (joystick && SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                             15, 0)) == nullptr)
    return 1;
  SDL_Window* window = SDL_CreateWindow("idle-window-peer", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 170, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
