#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/sprite.hpp"

// A flower that opens as one of several kinds, picked at random, on its "Flower5" picture.
class FlowerController : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Flowers;
  bool SetRandomFlower = false;

  void Start() override;
};
