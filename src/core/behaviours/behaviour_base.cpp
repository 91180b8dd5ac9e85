/*
 * Frames the runs of the tap behaviours: Run refuses an overlap, sets the running flag and awaits
 * the derived class's Perform, while the protected helpers give those classes a delayed click
 * sound and trace lines.
 */
#include "src/core/behaviours/behaviour_base.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/trace.hpp"
#include "src/core/async/running_flag.hpp"

engine::Task<> BehaviourBase::Run() {
  // Must come before the flag is set below, or a run would refuse itself.
  if (_isRunning && OnlyOneOnimationAtOnce) co_return;
  RunningFlag running(_isRunning);
  auto work = Perform(GetCancellationTokenOnDestroy());
  co_await work;
}

engine::Task<> BehaviourBase::PlayClickSoundAfter(SoundManager& player, int delayMs,
                                                  std::shared_ptr<engine::AudioClip> clip, float volume,
                                                  engine::CancellationToken destroyed) {
  auto delay = engine::DelayTimer(delayMs);
  co_await delay;
  if (destroyed.IsCancellationRequested()) co_return;
  // Forgotten rather than awaited, so this task ends as soon as the clip has started.
  player.PlayOnce(std::move(clip), destroyed, volume).Forget();
}

void BehaviourBase::TraceStep(std::string_view step, nlohmann::json fields) const {
  if (!engine::Trace::Enabled()) return;
  // These three keys replace any of the same name that the caller passed in `fields`.
  fields["object"] = gameObject()->Path();
  fields["behaviour"] = TypeName();
  fields["step"] = step;
  engine::Trace::Emit("behaviour", std::move(fields));
}

std::vector<engine::FieldInfo> BehaviourBase::EditorFields() {
  return {engine::Field("Name", &BehaviourBase::_name),
          engine::Field("OnlyOneOnimationAtOnce", &BehaviourBase::OnlyOneOnimationAtOnce)};
}

namespace {
const engine::ComponentRegistration<BehaviourBase> registration("BehaviourBase", BehaviourBase::EditorFields());
}  // namespace
