#pragma once
#include <optional>
#include <string>
#include <vector>

#include "src/core/spawners/objects_dispatcher.hpp"
#include "src/scenes/hiding/hiding_place.hpp"
#include "src/scenes/hiding/house_placement.hpp"

// The farm house: its animals take turns behind the door or in the window, in an order
// shuffled once. It sets the zoom its own Zoomable makes on a tap for the animal inside, and
// hides whatever would cover it while the camera is on it.
class FarmHouseController : public HidingPlace {
 public:
  std::vector<engine::Ref<engine::GameObject>> DoorsAndWindows;
  engine::Ref<ObjectsDispatcher> BaloonDispatcher;
  bool DispatchBaloonsOnSuccess = false;
  // The zoom and the hints for a window animal and for a door animal; these suit a house some
  // 7 units tall, and a smaller house sets its own.
  HousePlacement WindowPlacement{{0, 1.5f}, 2, {-1, 2.8f, -2}, {-1.3f, 1.8f, -1}};
  HousePlacement DoorPlacement{{0, -2.2f}, 3, {-1.6f, -1.84f, -2}, {-3.5f, -0.84f, -1}};

  void ChangeAnimal(std::optional<int> index = std::nullopt) override;
  engine::Task<> AnimAnimalBehindDoors();
  engine::Task<> OpenDoor();
  engine::Task<> CloseDoor();
  void DispatchBaloons();

  void _zoomable_FocusOn(const std::string& sender, const engine::Ref<engine::Transform>& target) override;
  void _zoomable_FocusOff(const std::string& sender, const engine::Ref<engine::Transform>& target) override;

  void Start() override;

 protected:
  engine::Task<> Hint() override { return AnimAnimalBehindDoors(); }
  engine::Task<> Reveal() override { return OpenDoor(); }
  engine::Task<> Conceal() override { return CloseDoor(); }
  void AfterReveal() override { DispatchBaloons(); }
  std::string HintState() const override;

 private:
  bool InWindow() const;
  void MoveOverlapping(float dy);

  std::vector<std::shared_ptr<engine::GameObject>> _objectsToMove;
  bool _overlapingObjectsMoved = false;
};
