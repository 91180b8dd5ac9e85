// The yardstick for the audio thread's cost: SDL_mixer on a device of the given rate, output
// channels and buffer frames, playing a music file in a loop (or nothing: "-") for some seconds,
// the device optionally paused, or held by its lock as the game rests it. Measure its thread
// with perf stat --per-thread.
// Build: c++ -O2 tools/perf/bare_mixer.cpp $(pkg-config --cflags --libs sdl2 SDL2_mixer) -o bare_mixer
// Run:   bare_mixer RATE CHANNELS FRAMES SECONDS MUSIC|- [pause|lock]
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: bare_mixer RATE CHANNELS FRAMES SECONDS MUSIC|- [pause|lock]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
  if (Mix_OpenAudio(std::atoi(argv[1]), MIX_DEFAULT_FORMAT, std::atoi(argv[2]), std::atoi(argv[3])) != 0) {
    std::fprintf(stderr, "%s\n", Mix_GetError());
    return 1;
  }
  Mix_AllocateChannels(64);
  Mix_Music* music = std::strcmp(argv[5], "-") != 0 ? Mix_LoadMUS(argv[5]) : nullptr;
  if (music) Mix_PlayMusic(music, -1);
  // SDL_mixer's device is the one open device.
  SDL_AudioDeviceID device = 1;
  while (device < 16 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) ++device;
  const char* hold = argc > 6 ? argv[6] : "";
  if (std::strcmp(hold, "pause") == 0) SDL_PauseAudioDevice(device, 1);
  if (std::strcmp(hold, "lock") == 0) SDL_LockAudioDevice(device);
  SDL_Delay(static_cast<Uint32>(std::atof(argv[4]) * 1000));
  if (std::strcmp(hold, "lock") == 0) SDL_UnlockAudioDevice(device);
  const Uint64 closing = SDL_GetTicks64();
  Mix_CloseAudio();
  std::fprintf(stderr, "closing the device took %llu ms\n",
               static_cast<unsigned long long>(SDL_GetTicks64() - closing));
  if (music) Mix_FreeMusic(music);
  Mix_Quit();
  SDL_Quit();
  return 0;
}
