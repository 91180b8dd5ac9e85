#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class SoundFile;

// One sound file (OGG, FLAC or WAV), shared by every source that plays it: decoded samples, or for
// background music a stream read from the file while it plays, so a long loop costs neither
// memory nor start-up time. The mixer has one music stream: a streamed clip that starts ends
// the streamed clip playing before it.
class AudioClip : public Object {
 public:
  // Assets below this folder are streamed.
  static constexpr std::string_view kStreamedFolder = "audio/music/";

  // "audio/moo" finds assets/audio/moo.ogg, .flac or .wav. Null, silently, when there is no such
  // file (the caller knows whether that deserves a warning); null and a warning naming the
  // file when it cannot be decoded. Cached by path until Engine::Shutdown.
  static std::shared_ptr<AudioClip> LoadAsset(std::string_view path);
  // The same below assets/resources/, keyed by the resource path ("Talks/cow_german").
  static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
  // Starts decoding a resource on a thread aside, so that the frame that first plays it finds
  // it decoded (LoadResource waits for one still being decoded). Nothing without a mixer, for
  // a missing file, or for one loaded or on its way already.
  static void PreloadResource(std::string_view path);
  // Lets go of a resource: the cache's clip (whoever still plays it keeps it until done) and
  // whatever is being decoded aside for it. Loading it again decodes it afresh.
  static void UnloadResource(std::string_view path);
  // The resources held decoded: cached, or decoded aside and not yet asked for.
  static std::size_t ResourcesHeld();
  static void ClearCache();

  // Nothing to play: the mixer could not be opened.
  explicit AudioClip(std::string path);
  // Decoded at the mixer's format.
  AudioClip(std::string path, std::vector<std::int16_t> samples);
  AudioClip(std::string path, std::unique_ptr<SoundFile> stream);
  ~AudioClip() override;

  // The path it was loaded by: an asset path, or a resource path.
  const std::string& Path() const { return _path; }
  float Length() const { return _lengthSeconds; }
  // Neither when the mixer could not be opened; otherwise exactly one of them.
  bool Decoded() const { return _decoded; }
  SoundFile* Stream() const { return _stream.get(); }
  // The decoded frames, mono at the mixer's rate.
  std::span<const std::int16_t> Samples() const { return _samples; }
  std::string ObjectName() const override { return _path; }
  std::string TypeName() const override { return "AudioClip"; }

 private:
  std::string _path;
  std::vector<std::int16_t> _samples;
  std::unique_ptr<SoundFile> _stream;
  bool _decoded = false;
  float _lengthSeconds = 0;
};

}  // namespace engine
