#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

// The endless parade: one vehicle on the road at a time, copied from a shuffled list of
// templates at the start of the road, replaced by the next when it drives into the
// dispatcher's collider at the end.
class VehiclesDispatcher : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::GameObject>> VehicleControllers;
  int currentIndex = 0;
  engine::Ref<engine::GameObject> Instantiated;
  int instantiatedNo = 0;

  void InstaniateCurrent();
  void InstaniateNext();
  void InstaniatePrev();

  void Start() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

 private:
  // Whether the object is the vehicle on the road or one of its parts, and that vehicle is
  // not already on its way out.
  bool IsPartOfCurrentCopy(const std::shared_ptr<engine::GameObject>& object) const;

  engine::Vector3 _startPosition{-15.91f, 3.24f, 0};
};
