/*
 * Plays one main clip and any number of overlapping one-shots through MixerChannels, keeping only
 * the handles it gets back. The main sound is restarted by Play and ended by Stop, a clip change,
 * disabling or destruction, whereas one-shots run to their own end. The play position is not asked
 * of the mixer but computed from the unscaled clock, less the time AudioListener spent paused.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/trace.hpp"
#include "engine/time/time.hpp"

namespace engine {

AudioSource::~AudioSource() { MixerChannels::Stop(_main); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing.
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  MixerChannels::SetVolume(_main, HeardVolume(1.0f));
  // Each one-shot keeps the scale it was started with, so a new source volume preserves their
  // relative loudness.
  for (const auto& shot : _oneShots) MixerChannels::SetVolume(shot.handle, HeardVolume(shot.volumeScale));
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  // Sets the unchanged volume again to send freshly computed volumes to the channels already
  // playing.
  SetVolume(_volume);
}

void AudioSource::Play() {
  Stop();
  if (!_clip) return;
  _main = MixerChannels::Start(_clip, HeardVolume(1.0f), _loop);
  _startedAt = engine::Time::UnscaledTimeSinceStart();
  // The pause total so far; Time subtracts only what has been added since.
  _pausedAtStart = AudioListener::PausedSeconds();
  Trace(*_clip, _volume);
}

void AudioSource::Stop() {
  MixerChannels::Stop(_main);
  _main = {};
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // Forgets the one-shots that have ended, so the list does not grow with every shot played.
  std::erase_if(_oneShots, [](const OneShot& s) { return !MixerChannels::IsPlaying(s.handle); });
  if (auto handle = MixerChannels::Start(clip, HeardVolume(volumeScale), /*loop=*/false); handle.channel >= 0)
    _oneShots.push_back({handle, volumeScale});
  Trace(*clip, _volume * volumeScale);
}

bool AudioSource::IsPlaying() const {
  return MixerChannels::IsPlaying(_main) || std::any_of(_oneShots.begin(), _oneShots.end(), [](const OneShot& s) {
           return MixerChannels::IsPlaying(s.handle);
         });
}

// Follows the main sound only, though IsPlaying is also true for one-shots. Started at 10 with 2
// seconds paused since, at 17 it has been heard for 5 seconds: a clip of 2 seconds gives 1 when
// looping and 2 when not.
float AudioSource::Time() const {
  if (!MixerChannels::IsPlaying(_main) || !_clip) return 0.0f;
  const double heard =
      engine::Time::UnscaledTimeSinceStart() - _startedAt - (AudioListener::PausedSeconds() - _pausedAtStart);
  const double length = _clip->Length();
  // A clip made without a mixer has length 0, for which fmod would give NaN.
  if (length <= 0) return 0.0f;
  return static_cast<float>(_loop ? std::fmod(heard, length) : std::min(heard, length));
}

void AudioSource::OnEnable() {
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Trace(const AudioClip& clip, float volume) const {
  if (!engine::Trace::Enabled()) return;
  std::string object = _traceOwner;
  // An explicit trace owner wins; otherwise the path of the owning object is used, and the name
  // stays empty if there is none.
  if (object.empty())
    if (const auto owner = OwnerOrNull()) object = owner->Path();
  engine::Trace::Emit("sound_played", {{"clip", clip.Path()}, {"volume", volume}, {"object", object}});
}

std::vector<FieldInfo> AudioSource::EditorFields() {
  return {Field("Clip", &AudioSource::_clip),
          Field("Volume", &AudioSource::_volume),
          Field("Mute", &AudioSource::_mute),
          Field("Loop", &AudioSource::_loop),
          Field("PlayOnAwake", &AudioSource::_playOnAwake),
          Field("MaxDistance", &AudioSource::_maxDistance)};
}

static const ComponentRegistration<AudioSource> registration("AudioSource", AudioSource::EditorFields());

}  // namespace engine
