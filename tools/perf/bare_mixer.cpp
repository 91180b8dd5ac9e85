// The yardstick for what sound costs a process by itself: SDL's audio device opened as the game
// opens it (rate, output channels, buffer frames), mixing silence for some seconds, the device
// optionally paused, held by its lock as the game rests it, or with a bare window painted once
// beside it (start-up time and memory, against tools/perf/bare_window.cpp).
// Built with -DWITH_SDL_MIXER the device is opened through SDL2_mixer instead (libsdl2-mixer-dev,
// which scripts/install-deps no longer installs): what linking and starting that library costs.
// Build (linking what the game's own mixer links; L=-Wl,--no-as-needed):
//   c++ -O2 -o bare_mixer tools/perf/bare_mixer.cpp $L $(pkg-config --cflags --libs sdl2 vorbisfile flac)
// and through SDL2_mixer:
//   c++ -O2 -DWITH_SDL_MIXER tools/perf/bare_mixer.cpp $(pkg-config --cflags --libs sdl2 SDL2_mixer) -o bare_sdl_mixer
// Run:   bare_mixer RATE CHANNELS FRAMES SECONDS [pause|lock|window]
#include <SDL.h>
#ifdef WITH_SDL_MIXER
#include <SDL_mixer.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

SDL_AudioDeviceID OpenDevice(int rate, int channels, int frames) {
#ifdef WITH_SDL_MIXER
  Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
  if (Mix_OpenAudio(rate, MIX_DEFAULT_FORMAT, channels, frames) != 0) return 0;
  Mix_AllocateChannels(64);
  // SDL_mixer's device is the one open device.
  SDL_AudioDeviceID device = 1;
  while (device < 16 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) ++device;
  return device;
#else
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(frames);
  want.callback = [](void*, Uint8* stream, int bytes) { std::memset(stream, 0, static_cast<size_t>(bytes)); };
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device) SDL_PauseAudioDevice(device, 0);
  return device;
#endif
}

void CloseDevice(SDL_AudioDeviceID device) {
#ifdef WITH_SDL_MIXER
  (void)device;
  Mix_CloseAudio();
  Mix_Quit();
#else
  SDL_CloseAudioDevice(device);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: bare_mixer RATE CHANNELS FRAMES SECONDS [pause|lock|window]\n");
    return 2;
  }
  const char* mode = argc > 5 ? argv[5] : "";
  const bool window = std::strcmp(mode, "window") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_AUDIO | (window ? SDL_INIT_VIDEO : 0)) != 0) return 1;
  const SDL_AudioDeviceID device = OpenDevice(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
  if (!device) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* shown = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (window) {
    shown = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
    renderer = shown ? SDL_CreateRenderer(shown, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 120, 190, 240, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  if (std::strcmp(mode, "pause") == 0) SDL_PauseAudioDevice(device, 1);
  if (std::strcmp(mode, "lock") == 0) SDL_LockAudioDevice(device);
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::atof(argv[4]) * 1000);
  for (SDL_Event event; SDL_GetTicks64() < until;) SDL_WaitEventTimeout(&event, 100);
  if (std::strcmp(mode, "lock") == 0) SDL_UnlockAudioDevice(device);
  const Uint64 closing = SDL_GetTicks64();
  CloseDevice(device);
  std::fprintf(stderr, "closing the device took %llu ms\n",
               static_cast<unsigned long long>(SDL_GetTicks64() - closing));
  if (renderer) SDL_DestroyRenderer(renderer);
  if (shown) SDL_DestroyWindow(shown);
  SDL_Quit();
  return 0;
}
