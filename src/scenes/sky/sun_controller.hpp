#pragma once
#include <memory>

#include "engine/core/transform.hpp"
#include "src/scenes/sky/sky_body.hpp"

class MoonController;

// The sun of the sky toy: tapped while up it plays its tap animation; its halo turns behind it.
class SunController : public SkyBody {
 public:
  SunController() { IsUp = true; }

  float RotateSpeed = 0.1f;  // degrees per frame, so the halo follows the frame rate

  void Start() override;
  void Update() override;
  engine::Task<> MainAnimationAsync(engine::Vector3 touchPoint) override;

 protected:
  std::shared_ptr<SkyBody> Partner() const override;

 private:
  engine::Ref<engine::Transform> _background;
  engine::Ref<MoonController> _moonController;
};
