#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"

// Free-form text tags of an object, registered with TagSystem when the component is created.
class Taggable : public engine::Component {
 public:
  std::vector<std::string> Tags;
  void Awake() override;
};
