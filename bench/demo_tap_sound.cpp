// The demo scene's tap: a finger or a click on this object's collider plays its source's
// clip once.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"

namespace tapfarm {
namespace {

class DemoTapSound : public engine::Component {
 public:
  void Update() override {
    std::vector<engine::Vector2> taps;
    for (const auto& touch : engine::Input::Touches()) {
      if (touch.phase == engine::TouchPhase::Began) taps.push_back(touch.position);
    }
    if (engine::Input::GetMouseButtonDown(0)) taps.push_back(engine::Input::MousePosition());
    for (const auto& screen : taps) {
      if (HitsOwnCollider(screen)) {
        Play();
        return;  // one sound per frame, however many fingers land on it
      }
    }
  }

 private:
  bool HitsOwnCollider(engine::Vector2 screen) const {
    const auto camera = engine::Camera::Main();
    const auto own = GetComponent<engine::Collider2D>();
    if (!camera || !own) return false;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    for (const auto& hit : engine::Physics2D::OverlapPointAll(world.xy())) {
      if (hit == own) return true;
    }
    return false;
  }

  void Play() const {
    const auto source = GetComponent<engine::AudioSource>();
    if (source && source->Clip()) source->PlayOneShot(source->Clip(), 1);
  }
};

const engine::ComponentRegistration<DemoTapSound> registration("DemoTapSound", {});

}  // namespace
}  // namespace tapfarm
