// The yardstick for a window's start-up: a bare SDL2 window that opens, paints once with
// SDL's software renderer (as the game does on a machine without a GPU) and quits, or with
// a number of seconds given, waits that long for events first (its memory at rest).
// Build: c++ -O2 tools/perf/bare_window.cpp $(pkg-config --cflags --libs sdl2) -o bare_window
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 120, 190, 240, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  for (SDL_Event event; SDL_GetTicks64() < until;) SDL_WaitEventTimeout(&event, 100);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
