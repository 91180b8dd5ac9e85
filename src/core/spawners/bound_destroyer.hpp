#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"

// Destroys the objects that drift into its trigger area and carry one of its tags, such as
// copies that left the screen.
class BoundDestroyer : public engine::Component {
 public:
  std::vector<std::string> TagsToDestroy{"destroyOnBound"};

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
