#include "engine/audio/sound_file.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/detail/flac_file.hpp"
#include "engine/audio/detail/vorbis_file.hpp"
#include "engine/audio/detail/wav_file.hpp"

namespace engine {

std::unique_ptr<SoundFile> SoundFile::OpenFile(const std::string& file, std::string& error) {
  std::array<char, 4> magic{};
  std::ifstream(file, std::ios::binary).read(magic.data(), magic.size());
  const std::string_view kind(magic.data(), magic.size());
  if (kind == "OggS") return VorbisFile::Open(file, error);
  if (kind == "fLaC") return FlacFile::Open(file, error);
  if (kind == "RIFF") return WavFile::Open(file, error);
  error = "not an Ogg Vorbis, FLAC or WAV file";
  return nullptr;
}

std::unique_ptr<SoundFile> SoundFile::Open(const std::string& file, std::string& error) {
  auto sound = OpenFile(file, error);
  if (!sound) return nullptr;
  sound->_converter = SDL_NewAudioStream(sound->_format, static_cast<Uint8>(sound->_channels), sound->_rate,
                                         AUDIO_S16SYS, AudioDevice::kOutputChannels, AudioDevice::kSampleRate);
  if (!sound->_converter) {
    error = SDL_GetError();
    return nullptr;
  }
  return sound;
}

// Converted in one go: a stream's converter holds back the end of what it resamples.
std::vector<std::int16_t> SoundFile::DecodeWhole(const std::string& file, std::string& error) {
  const auto sound = OpenFile(file, error);
  if (!sound) return {};
  std::vector<std::uint8_t> bytes;
  for (std::vector<std::uint8_t>& block = sound->_block; sound->DecodeBlock(block); block.clear())
    bytes.insert(bytes.end(), block.begin(), block.end());
  const int frameBytes = SDL_AUDIO_BITSIZE(sound->_format) / 8 * sound->_channels;
  bytes.resize(bytes.size() / static_cast<std::size_t>(frameBytes) * static_cast<std::size_t>(frameBytes));
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, sound->_format, static_cast<Uint8>(sound->_channels), sound->_rate, AUDIO_S16SYS,
                        AudioDevice::kOutputChannels, AudioDevice::kSampleRate) < 0) {
    error = SDL_GetError();
    return {};
  }
  cvt.len = static_cast<int>(bytes.size());
  bytes.resize(bytes.size() * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  cvt.buf = bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return {};
  }
  const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : static_cast<std::size_t>(cvt.len);
  std::vector<std::int16_t> frames(converted / sizeof(std::int16_t));
  std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(std::int16_t));
  return frames;
}

SoundFile::~SoundFile() {
  if (_converter) SDL_FreeAudioStream(_converter);
}

// A conversion SDL can build (on the stack, nothing allocated) is one its stream can make too.
bool SoundFile::SetFormat(std::uint16_t format, int channels, int rate, double seconds) {
  _format = format;
  _channels = channels;
  _rate = rate;
  _seconds = seconds;
  SDL_AudioCVT cvt{};
  return SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, AudioDevice::kOutputChannels,
                           AudioDevice::kSampleRate) >= 0;
}

int SoundFile::Read(std::int16_t* into, int frames) {
  constexpr int kFrameBytes = static_cast<int>(sizeof(std::int16_t)) * AudioDevice::kOutputChannels;
  int done = 0;
  while (done < frames) {
    const int got = SDL_AudioStreamGet(_converter, into + done, (frames - done) * kFrameBytes);
    if (got > 0) {
      done += got / kFrameBytes;
      continue;
    }
    if (_ended) break;
    _block.clear();
    if (DecodeBlock(_block)) {
      if (SDL_AudioStreamPut(_converter, _block.data(), static_cast<int>(_block.size())) != 0) _ended = true;
    } else {
      _ended = true;
      SDL_AudioStreamFlush(_converter);
    }
  }
  return done;
}

bool SoundFile::Rewind() {
  if (!RewindFile()) return false;
  SDL_AudioStreamClear(_converter);
  _ended = false;
  return true;
}

}  // namespace engine
