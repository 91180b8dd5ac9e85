#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_AUDIO
#error "engine/audio/detail/ is private to engine_audio: include its public headers (engine/audio/*.hpp)"
#endif
#include "engine/audio/sound_file.hpp"

namespace engine {

// Read whole by SDL at open: WAV files here are short test and tool sounds.
class WavFile final : public SoundFile {
 public:
  static std::unique_ptr<SoundFile> Open(const std::string& file, std::string& error);
  ~WavFile() override;

 private:
  WavFile() = default;
  bool DecodeBlock(std::vector<std::uint8_t>& block) override;
  bool RewindFile() override;

  std::uint8_t* _samples = nullptr;
  std::uint32_t _bytes = 0;
  bool _given = false;
};

}  // namespace engine
