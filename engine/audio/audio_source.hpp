#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer_channels.hpp"
#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace engine {

// Plays clips for its object: one clip of its own (Play, Stop, Loop) and any number of
// overlapping one-shots. Every clip that starts goes to the trace as `sound_played`.
// When the source is disabled or destroyed its own clip stops; one-shots play on to their end.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  // A different clip stops the one playing, as a new record would.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return _volume; }
  void SetVolume(float volume);  // 0..1, heard at once, one-shots included
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }  // heard from the next Play
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
  // Kept for scene data; the game's sound is not positioned.
  float MaxDistance() const { return _maxDistance; }
  void SetMaxDistance(float distance) { _maxDistance = distance; }

  // Starts Clip() from the beginning, also when it is already playing.
  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // The object the trace names as the one that asked for the clips (by path); the source's
  // own object when empty. A temporary player object plays for someone else.
  void SetTraceOwner(std::string path) { _traceOwner = std::move(path); }
  // True while its own clip or any of its one-shots sounds; a global pause does not end it.
  bool IsPlaying() const;
  // Seconds into its own clip; 0 when it is not playing.
  float Time() const;

  void OnEnable() override;
  void OnDisable() override;

  static std::vector<FieldInfo> EditorFields();

 private:
  struct OneShot {
    ChannelHandle handle;
    float volumeScale;
  };
  float HeardVolume(float scale) const { return _mute ? 0.0f : _volume * scale; }
  void Trace(const AudioClip& clip, float volume) const;

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1.0f;
  bool _mute = false;
  bool _loop = false;
  bool _playOnAwake = true;
  float _maxDistance = 500.0f;
  std::string _traceOwner;

  ChannelHandle _main;
  double _startedAt = 0;      // unscaled seconds
  double _pausedAtStart = 0;  // AudioListener::PausedSeconds() then
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
