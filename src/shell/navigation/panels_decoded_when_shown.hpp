#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

// The parents' panels of a screen (options, quit, rating, the gate) stay hidden until a grown-up
// opens one: their pictures are decoded when the panel is first drawn rather than with the
// scene, so the screen shows and rests sooner and in less memory. A picture that anything else
// in the scene shows is still decoded with the scene. Never for what a child opens: a child's
// tap must not wait for a decode.
class PanelsDecodedWhenShown : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Panels;

  void Awake() override;
};
