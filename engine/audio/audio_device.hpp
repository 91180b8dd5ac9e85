#pragma once

namespace engine {

// The mixer and the device it plays on. Opened by Engine::Init and closed by Engine::Shutdown.
// Without a device the game runs silently on SDL's dummy driver, which still decodes, so clip
// lengths stay real.
class AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 1024;  // more would lag taps audibly
  static constexpr int kChannels = 64;        // enough for a toddler's burst of one-shots

  // True when the mixer runs, on a real device or a silent one. Warns once per process when
  // it has to fall back.
  static bool Open();
  static void Close();
  static bool IsOpen();
  // For headless runs: call before Engine::Init so that nothing is heard.
  static void UseSilentDriver();
  // Decoded bytes per second of the open mixer's format; 0 when closed.
  static double BytesPerSecond();
};

}  // namespace engine
