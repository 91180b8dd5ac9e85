#pragma once
#include <memory>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/ease.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/core/events/subscriber.hpp"
#include "src/scenes/balloons/balloon_popped.hpp"
#include "src/scenes/balloons/object_bp.hpp"
#include "src/scenes/balloons/object_bp_for_letters.hpp"
#include "src/scenes/balloons/particle_blast_controller.hpp"
#include "src/scenes/balloons/vehicle_dispatcher_bp.hpp"

namespace Events {
class EventAggregator;
}

// Answers every burst balloon by its picture: the pictured character rises into place, a cloud
// of the picture blows, the pictured car drives across or a sound plays; and the picture's name
// is said. With letters on, every letter of the current alphabet blows and is said too.
class BalloonPopEngine : public engine::Component, public Events::ISubscriber<BalloonPopped> {
 public:
  engine::Ref<ParticleBlastController> ParticleBlast;
  engine::Ref<VehicleDispatcherBP> VehicleDispatcher;
  std::vector<ObjectBp> Objects;
  ObjectBpForLetters LetterConfig;
  engine::Ref<engine::Transform> ParentForShowObjectInPosition;

  void OnEventHandler(const BalloonPopped& e) override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsShowingObjectInPosition() const { return _showingObjectInPositionInProgress; }

 private:
  void AddLetterRows();
  engine::Task<> ShowObjectInPosition(ObjectBp row);
  engine::Task<> DismissShown();
  static engine::Task<> Dismiss(engine::Ref<EntityBaseP5> entity, float screenHeight);

  Events::EventAggregator* _eventAggregator = nullptr;
  float _screenHeight = 0;
  SoundManager _soundManager{*this};
  engine::Ease _ease = engine::Ease::OutElastic;
  std::vector<engine::Ref<EntityBaseP5>> _entitesLeftBottom;
  bool _showingObjectInPositionInProgress = false;
};
