#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/audio/localized_sounds.hpp"
#include "src/core/audio/sound_manager.hpp"

class FallingFruitController;
class GlobalMovableStopOnClick;
class TouchInfo;

// A hanging fruit's voice: a tap says its name unless this fruit (or one standing for the
// same Parent) spoke last. A fallen fruit moves with the world on its own.
class FruitController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Parent;
  LocalizedSounds Talks;

  engine::Task<> PlayTalkSound();
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::int32_t InstanceId() const;
  engine::Task<> Greet();

  engine::Ref<FallingFruitController> _fallingFruitController;
  engine::Ref<GlobalMovableStopOnClick> _globalMovable;
  std::optional<SoundManager> _soundManager;
  bool _warnedNoBackground = false;
  engine::Subscription _onTouch;
};
