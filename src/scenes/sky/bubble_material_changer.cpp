/*
 * Polls the sun every frame and passes a change of its IsUp on to the particle emitter as a change
 * of material.
 */
#include "src/scenes/sky/bubble_material_changer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/sky/moving_particle_controller.hpp"
#include "src/scenes/sky/sun_controller.hpp"

void BubbleMaterialChanger::Start() { _particleController = GetComponent<MovingParticleController>(); }

void BubbleMaterialChanger::Update() {
  const auto sun = Sun.Lock();
  // The remembered state starts as false, so a sun that is up at first gives the bubble material
  // on the first update. Without a sun the material stays as it is.
  if (!sun || sun->IsUp == _sunIsUpLast) return;
  _sunIsUpLast = sun->IsUp;
  const auto particles = SceneData::Require(_particleController, *this, "MovingParticleController");
  if (sun->IsUp)
    particles->SetBubbleMaterial();
  else
    particles->SetStarMaterial();
}

namespace {
const engine::ComponentRegistration<BubbleMaterialChanger> registration("BubbleMaterialChanger",
                                                                        {engine::Field("Sun",
                                                                                       &BubbleMaterialChanger::Sun)});
}  // namespace
