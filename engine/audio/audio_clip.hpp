#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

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
  static void ClearCache();

  AudioClip(std::string path, Mix_Chunk* chunk, float lengthSeconds);
  AudioClip(std::string path, Mix_Music* music, float lengthSeconds);
  ~AudioClip() override;

  // The path it was loaded by: an asset path, or a resource path.
  const std::string& Path() const { return _path; }
  float Length() const { return _lengthSeconds; }
  // Null both when the mixer could not be opened; otherwise exactly one of them is set.
  Mix_Chunk* Chunk() const { return _chunk; }
  Mix_Music* Music() const { return _music; }
  std::string ObjectName() const override { return _path; }
  std::string TypeName() const override { return "AudioClip"; }

 private:
  std::string _path;
  Mix_Chunk* _chunk = nullptr;
  Mix_Music* _music = nullptr;
  float _lengthSeconds;
};

}  // namespace engine
