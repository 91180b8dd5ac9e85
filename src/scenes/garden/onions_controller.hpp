#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "src/core/entities/entity_interfaces.hpp"

class OnionController;
class Onion2Controller;

// The onion bed for the demo mode: three onions jump out one after another, then the lying
// one smiles. An onion missing from the bed is named in one warning and sits its turn out.
class OnionsController : public engine::Component, public IMovieObject {
 public:
  static constexpr int kJumpGapMs = 700;

  void Start() override;
  engine::Task<> PlayForMovie() final;

 private:
  std::vector<engine::Ref<OnionController>> _onionsJumping;
  engine::Ref<Onion2Controller> _onionLay1;
};
