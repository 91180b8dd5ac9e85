#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

class GlobalMovementAndZoom;

// Copies one extra object into the world when no scenery has appeared for a minute of world
// time; its trigger removes whatever comes through it.
class GlobalDispatcher : public engine::Component {
 public:
  static constexpr float kQuietSeconds = 60;

  std::vector<std::shared_ptr<engine::GameObject>> Objects;  // only the first is used

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Ref<GlobalMovementAndZoom> _world;
};
