/*
 * Combines a random action, the spoken name and the main sound in different orders, and can add a
 * clip from the scene's background player. A step that should overlap others is started first and
 * awaited later; a step that must finish first is awaited where it starts. The last name said is
 * shared by the whole process, and a sequence skips the name when it would repeat it. Actions has
 * to be filled before a sequence runs, or the action step ends at once.
 */
#include "src/core/entities/entity_base_p5.hpp"

#include <random>

#include "engine/async/scheduler.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "src/core/entities/audio_background_controller.hpp"

namespace {

// No name becomes an unset value, so entities without one compare equal to each other and to the
// state before anything was said.
std::optional<std::string> NameOrUnset(const std::string& name) {
  if (name.empty()) return std::nullopt;
  return name;
}

std::shared_ptr<engine::Task<>> Completed() { return std::make_shared<engine::Task<>>(engine::CompletedTask()); }

}  // namespace

std::optional<std::string> EntityBaseP5::AnimalNameSound() const {
  // Entities with the same parent entity share its name and so count as one speaker: tapping one
  // after the other does not repeat the talk. A parent entity without a name gives an unset value,
  // not this entity's own name.
  if (auto parent = Parent.Lock()) {
    if (auto entity = parent->GetComponent<EntityBaseP5>()) return NameOrUnset(entity->Talks.AudioFileName);
  }
  return NameOrUnset(Talks.AudioFileName);
}

// Through the object, so that a sequence going on after the entity was destroyed ends here
// with MissingReferenceError instead of starting new sounds for an object that is gone.
engine::Task<> EntityBaseP5::PlayMainSound() {
  return _soundManager.PlayOnce(MainSound, gameObject()->GetCancellationTokenOnDestroy(), 1.0f);
}

engine::Task<> EntityBaseP5::PlayTalkSound() {
  return _soundManager.PlayOnce(Talks.Get(), gameObject()->GetCancellationTokenOnDestroy(), 1.0f);
}

// Holds two waits: the outer task ends when the name has been said, and its result is the clip's
// task, which the caller may await later or drop.
engine::Task<std::shared_ptr<engine::Task<>>> EntityBaseP5::PlayTalkAndBackgroundMusic(bool playBackgroundMusic) {
  const auto name = AnimalNameSound();
  if (ActiveGameObjectController::AnimalNameSound == name) co_return Completed();
  // Stored before the talk is awaited, so a second tap during the talk already finds the name and
  // skips it.
  ActiveGameObjectController::AnimalNameSound = name;
  auto talk = PlayTalkSound();
  co_await talk;
  if (!playBackgroundMusic) co_return Completed();
  auto background = engine::GameObject::Find("AudioBackground");
  auto controller = background ? background->GetComponent<AudioBackgroundController>() : nullptr;
  if (!controller) co_return Completed();
  co_return std::make_shared<engine::Task<>>(controller->PlayShortClipRandom());
}

// With an action of 3 s, a name of 1 s and a main sound of 1 s this takes 3 s: the sound runs from
// 1 s to 2 s, inside the action. A background clip starts at 1 s and can make it longer.
engine::Task<> EntityBaseP5::RunAnimation(bool playBackgroundMusic, bool playMainSound) {
  auto action = RunRandomAction();
  auto talk = PlayTalkAndBackgroundMusic(playBackgroundMusic);
  auto background = co_await talk;
  if (playMainSound) {
    auto sound = PlayMainSound();
    co_await sound;
  }
  co_await action;
  co_await *background;
}

// The same lengths take 4 s here, because the action waits for the name to end at 1 s.
engine::Task<> EntityBaseP5::RunAnimationTalkFirst(bool playBackgroundMusic, bool playMainSound) {
  auto talk = PlayTalkAndBackgroundMusic(playBackgroundMusic);
  auto background = co_await talk;
  auto action = RunRandomAction();
  if (playMainSound) {
    auto sound = PlayMainSound();
    co_await sound;
  }
  co_await action;
  co_await *background;
}

// The same lengths take 4.2 s here: 3 s of action, the pause, then the name.
engine::Task<> EntityBaseP5::RunAnimationSoundFirst(bool playBackgroundMusic, bool playMainSound) {
  auto action = RunRandomAction();
  if (playMainSound) {
    auto sound = PlayMainSound();
    co_await sound;
  }
  co_await action;
  auto pause = engine::DelayTimer(200);
  co_await pause;
  auto talk = PlayTalkAndBackgroundMusic(playBackgroundMusic);
  co_await talk;  // its background clip is not waited for
}

engine::Task<> EntityBaseP5::RunRandomAction() {
  if (Actions.empty()) return engine::CompletedTask();
  auto draw = [count = Actions.size()] {
    std::mt19937 generator(engine::Random::NextSeed());  // a new generator for each draw
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, count - 1)(generator));
  };
  // Draws are repeated until one differs from the last action: after action 1 of three, the draws
  // 1, 1, 2 settle on 2. The size test in the loop keeps a single action from looping for ever.
  int index = draw();
  while (_lastActionId && index == *_lastActionId && Actions.size() > 1) index = draw();
  // Remembered before the action starts, so a draw made while it still runs avoids it too.
  _lastActionId = index;
  return Actions[static_cast<std::size_t>(index)]();
}

engine::Task<> EntityBaseP5::RunMainAnimation() {
  return RunAnimationTalkFirst(/*playBackgroundMusic=*/false, /*playMainSound=*/true);
}

namespace {
const engine::ComponentRegistration<EntityBaseP5> registration("EntityBaseP5",
                                                               {
                                                                   engine::Field("Parent", &EntityBaseP5::Parent),
                                                                   engine::Field("Talks", &EntityBaseP5::Talks),
                                                                   engine::Field("MainSound", &EntityBaseP5::MainSound),
                                                               });
}  // namespace
