#pragma once
#include <memory>

#include "src/scenes/sky/sky_body.hpp"

class SunController;

// The moon of the sky toy: tapped while up it plays its tap animation and then stands frozen
// in its last pose until the next swap or tap wakes it.
class MoonController : public SkyBody {
 public:
  void Start() override;
  engine::Task<> MainAnimationAsync(engine::Vector3 touchPoint) override;

 protected:
  std::shared_ptr<SkyBody> Partner() const override;
  void BeforeSwap() override;

 private:
  engine::Ref<SunController> _sunController;
};
