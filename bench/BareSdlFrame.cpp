// The reference for the start-up figures: the least an SDL2 program does to show a picture. It
// opens a window and a renderer with the game's flags, makes one texture, draws 100 textured
// quads, presents once and logs the same "First frame presented" line as the game, counted from
// the process's start. It then waits, drawing nothing, until it is asked to quit (SIGTERM or the
// window's close button) or 30 s have gone by, so bench/startup-vs-bare can read its memory.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/backend/sdl/ProcessClock.h"

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "bare_sdl_frame: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare SDL2 frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl_frame: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  // A 128x128 picture of coloured stripes, to draw 100 times.
  constexpr int kSide = 128;
  std::vector<uint32_t> pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      pixels[y * kSide + x] = 0xff000000u | static_cast<uint32_t>(x * 2) << 16 |
                              static_cast<uint32_t>(y * 2) << 8 | ((x + y) & 16 ? 0xffu : 0x40u);
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  for (int i = 0; i < 100; ++i) {
    const SDL_Rect quad{(i % 10) * 128, (i / 10) * 72, 120, 64};
    SDL_RenderCopy(renderer, texture, nullptr, &quad);
  }
  SDL_RenderPresent(renderer);
  std::printf("[info] First frame presented %.0f ms after the program started\n",
              Engine::MillisecondsSinceProcessStart());
  std::fflush(stdout);

  const Uint64 end = SDL_GetTicks64() + 30000;
  bool quit = false;
  while (!quit && SDL_GetTicks64() < end) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) quit |= event.type == SDL_QUIT;
    SDL_Delay(10);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
