#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "src/scenes/panorama/object_with_position.hpp"

class GlobalMovementAndZoom;

// Lays a long strip of scenery slots along the world and copies each slot's template into the
// scene while the slot is near the screen, destroying the copy again when it is far away.
class BackgroundDispatcher : public engine::Component {
 public:
  static constexpr int kSlotsPerSide = 300;

  bool DispatchRandom = true;  // rotate the template list once at start
  std::vector<std::shared_ptr<engine::GameObject>> Objects;

  void Initialize();
  std::vector<ObjectWithPosition*> SelectObjectsThatShouldBeDispached();
  void Dispatch(ObjectWithPosition& slot);
  std::vector<std::shared_ptr<engine::GameObject>> SelectObjectsThatShouldRemoved() const;
  void Remove(const std::shared_ptr<engine::GameObject>& copy);

  const std::vector<ObjectWithPosition>& Slots() const { return _objectsWithPositions; }
  float Distance() const { return _distance; }
  float MaxWidth() const { return _maxWidth; }

  void Start() override;
  void Update() override;

 private:
  ObjectWithPosition SlotOf(int index, float position) const;
  // The slot's place on the strip nearest the screen, its side repeated as often as needed.
  float PositionNearScreen(const ObjectWithPosition& slot) const;
  // How far the strip may scroll before `slot` (without a copy) could come into the window or
  // its side start over: nothing it shows changes before.
  float QuietDistance(const ObjectWithPosition& slot) const;
  // True while no slot without a copy can have come into the window since the last look.
  bool Quiet() const;
  // Forgets the slots whose copies are gone: each may be due again.
  void ForgetLostCopies();

  float _distance = 0;  // how far the world has scrolled left since start
  std::vector<ObjectWithPosition> _objectsWithPositions;
  float _maxWidth = 0;
  float _rightLength = 0;  // of the strip's right side, where it starts over
  float _leftLength = 0;
  // The slots with a copy, by their place in the strip; the look for due slots is skipped until
  // the strip has scrolled `_quietFor` from `_lookedAt` or a copy went.
  std::vector<std::size_t> _dispatched;
  float _lookedAt = 0;
  float _quietFor = -1;
  engine::Ref<GlobalMovementAndZoom> _world;
};
