#pragma once

namespace engine {

// The mixer and the device it plays on. Opened by Engine::Init and closed by Engine::Shutdown.
// Without a device the game runs silently on SDL's dummy driver, which still decodes, so clip
// lengths stay real.
class AudioDevice {
 public:
  // The rate the effects and the music are made at, so neither is resampled while it plays (the
  // voices' 22050 Hz is converted once, at load). Mono: nothing in the game pans.
  static constexpr int kSampleRate = 32000;
  static constexpr int kOutputChannels = 1;
  // 23 ms of sound a buffer, as 1024 frames at 44100 Hz were; more would lag taps audibly. A
  // driver that takes powers of two only would round it up to 1024 (32 ms): it gets 512 (16 ms).
  static constexpr int kBufferFrames = 736;
  static constexpr int kPowerOfTwoBufferFrames = 512;
  static constexpr int kChannels = 64;  // enough for a toddler's burst of one-shots

  // True when the mixer runs, on a real device or a silent one. Warns once per process when
  // it has to fall back.
  static bool Open();
  // Returns while SDL's audio thread plays out its last buffers; FinishClosing waits for that
  // (Open and the process's exit do).
  static void Close();
  static void FinishClosing();
  static bool IsOpen();
  // For headless runs: call before Engine::Init so that nothing is heard.
  static void UseSilentDriver();
};

}  // namespace engine
