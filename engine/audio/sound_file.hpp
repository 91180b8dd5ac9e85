#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _SDL_AudioStream;

namespace engine {

// A sound file (Ogg Vorbis, FLAC or WAV, told by its first bytes) read as the mixer's mono 16-bit
// frames at its rate, converted on the way whatever the file's own format: a block at a time
// while music plays, or all of it at load.
class SoundFile {
 public:
  // A file to stream; null and `error` set when the file cannot be read or is no sound file.
  static std::unique_ptr<SoundFile> Open(const std::string& file, std::string& error);
  // Every frame of the file; `error` set when it cannot be read.
  static std::vector<std::int16_t> DecodeWhole(const std::string& file, std::string& error);

  virtual ~SoundFile();
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  // Up to `frames` frames; fewer only at the end (a file that cannot be read further ends there).
  int Read(std::int16_t* into, int frames);
  // Back to the first frame; false when the file cannot go back.
  bool Rewind();
  // From the file's headers.
  double Seconds() const { return _seconds; }

 protected:
  SoundFile() = default;
  // Once the file's own format (an SDL_AudioFormat) is known; false when it cannot be converted.
  // Only a streamed file makes the converter's stream.
  bool SetFormat(std::uint16_t format, int channels, int rate, double seconds);
  // The next block of the file's own samples; false at its end.
  virtual bool DecodeBlock(std::vector<std::uint8_t>& block) = 0;
  virtual bool RewindFile() = 0;

 private:
  // The file's headers read, nothing made to convert it yet.
  static std::unique_ptr<SoundFile> OpenFile(const std::string& file, std::string& error);

  _SDL_AudioStream* _converter = nullptr;
  std::vector<std::uint8_t> _block;
  bool _ended = false;
  std::uint16_t _format = 0;
  int _channels = 0;
  int _rate = 0;
  double _seconds = 0;
};

}  // namespace engine
