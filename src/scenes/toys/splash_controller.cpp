/*
 * Changes a splash's look through the SpriteRenderer on the same object and plays its sound. The
 * renderer is looked up at each call rather than kept, so no Start has to come first.
 */
#include "src/scenes/toys/splash_controller.hpp"

#include <random>

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
// A missing renderer throws with the splash's description, so callers can use the result without a
// null check.
std::shared_ptr<engine::SpriteRenderer> RendererOf(const SplashController& splash) {
  auto renderer = splash.GetComponent<engine::SpriteRenderer>();
  if (!renderer) throw MissingComponentError(SceneData::Describe(splash) + ": there is no SpriteRenderer to splash");
  return renderer;
}
}  // namespace

void SplashController::SetColor(engine::Color color) { RendererOf(*this)->SetColor(color); }

void SplashController::SetRandomSplash() {
  // This must come before the draw: with no sprites, the unsigned size() - 1 would wrap round to a
  // huge index.
  if (Sprites.empty()) throw MissingComponentError(SceneData::Describe(*this) + ": there are no Sprites to draw from");
  std::mt19937 generator(engine::Random::NextSeed());
  // Both bounds are inclusive, so three sprites give an index from 0 to 2.
  const auto index = std::uniform_int_distribution<std::size_t>(0, Sprites.size() - 1)(generator);
  RendererOf(*this)->SetSprite(Sprites[index]);
}

engine::Task<> SplashController::PlaySound() {
  return _soundManager.PlayOnce(Sound, GetCancellationTokenOnDestroy(), 1.0f);
}

namespace {
using S = SplashController;
const engine::ComponentRegistration<S> registration("SplashController", {
                                                                            engine::Field("Sprites", &S::Sprites),
                                                                            engine::Field("Sound", &S::Sound),
                                                                        });
}  // namespace
