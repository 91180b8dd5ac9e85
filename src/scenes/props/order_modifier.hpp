#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/component.hpp"

// Draws lower objects in front: the sorting order runs from MaxSortingOrder at MinY down to
// MinSortingOrder at MaxY, taken at the lowest collider edge of the object, and its child
// sprites keep their offsets to the object's own sprite.
class OrderModifier : public engine::Component {
 public:
  float MinY = 0, MaxY = 0;  // world y
  int MaxSortingOrder = 100;
  int MinSortingOrder = 0;
  bool UpdateSortingLayerOnUpdate = false;

  void Start() override;
  void Update() override;

  void SetSoringOrder();
  int CalculateSortingOrder(float positionY) const;

 private:
  bool _refused = false;  // a band of no height has no order to give
  // Without a sprite of its own the children have no base to keep offsets to: their first
  // orders are the offsets, so repeated updates do not pile up.
  std::unordered_map<std::uint32_t, int> _offsetsWithoutOwnSprite;
};
