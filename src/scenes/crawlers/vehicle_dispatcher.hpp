#pragma once
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "src/core/spawners/objects_dispatcher.hpp"

// Keeps one vehicle of its object's spawner on its way: whenever none of the copies is left,
// the next template comes in from the same point the frame after.
class VehicleDispatcher : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Task<> SendNext();

  engine::Ref<ObjectsDispatcher> _objectsDispatcher;
  bool _sending = false;
};
