#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"

struct Mix_Chunk;

namespace engine {

// Decoded samples of one sound file (OGG or WAV), shared by every source that plays it.
class AudioClip : public Object {
 public:
  // "audio/moo" finds assets/audio/moo.ogg or .wav. Null, silently, when there is no such
  // file (the caller knows whether that deserves a warning); null and a warning naming the
  // file when it cannot be decoded. Cached by path until Engine::Shutdown.
  static std::shared_ptr<AudioClip> LoadAsset(std::string_view path);
  // The same below assets/resources/, keyed by the resource path ("Talks/cow_german").
  static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
  static void ClearCache();

  AudioClip(std::string path, Mix_Chunk* chunk, float lengthSeconds);
  ~AudioClip() override;

  // The path it was loaded by: an asset path, or a resource path.
  const std::string& Path() const { return _path; }
  float Length() const { return _lengthSeconds; }
  Mix_Chunk* Chunk() const { return _chunk; }  // null when the mixer could not be opened
  std::string ObjectName() const override { return _path; }
  std::string TypeName() const override { return "AudioClip"; }

 private:
  std::string _path;
  Mix_Chunk* _chunk;
  float _lengthSeconds;
};

}  // namespace engine
