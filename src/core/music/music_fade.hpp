#pragma once
#include "engine/async/cancellation.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"

// What both music players share: the per-frame volume ramp, the fade before a clip swap and
// the sound settings.
namespace Music {

// The volume after one frame's ramp: down a step when above the set point, then up a step when
// below it, so it settles within one step of the set point.
float StepVolumeToward(float volume, float setpoint, float step);

// Mutes the music unless both music and sound are on; sound off pauses every clip.
void ApplySoundSettings(engine::AudioSource& music);

// Looks every 100 ms of frame time until the music is at most 0.06 loud, then gives true.
// Gives false when the music source died meanwhile, or when a later scene change (`latestChange`
// moved past `change`) took the music over: a stale fade must not swap the clip back.
// `latestChange` must outlive the wait (a member of the awaiting component).
engine::Task<bool> WaitUntilFadedOut(engine::Ref<engine::AudioSource> music, engine::CancellationToken ownerDestroyed,
                                     const unsigned& latestChange, unsigned change);

}  // namespace Music
