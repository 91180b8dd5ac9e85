#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

// A stretch of the scenery strip kept free for scene objects that drift with the world but
// must stay scene objects (the hiding places the idle timer lists): once they have drifted off
// one side of the screen while this gap waits off the other, they move into it, so they come
// round again with the strip and never stand in front of its props.
class SceneryGap : public engine::Component {
 public:
  std::vector<std::string> Tenants;  // scene object names, placed left to right
  float FirstOffset = 0;             // from the gap's own place to the first tenant
  float Spacing = 0;                 // from one tenant to the next

  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> _tenants;
};
