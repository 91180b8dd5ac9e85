/*
 * Looks up the named objects once in Start, then each frame moves those that have left the view on
 * one side to their slot beside this object, if that slot lies beyond the other edge. Distances
 * are taken from the camera's centre.
 */
#include "src/scenes/panorama/scenery_gap.hpp"

#include "engine/core/registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
float HalfWidthOf(engine::GameObject& o) {
  // Extents are half sizes; an object without a collider is treated as a point.
  const auto collider = o.GetComponent<engine::Collider2D>();
  return collider ? collider->Bounds().extents.x : 0;
}
}  // namespace

void SceneryGap::Start() {
  for (const auto& name : Tenants) {
    const auto tenant = engine::GameObject::Find(name);
    if (!tenant) SceneData::Warn(*this, "no " + name + " in the scene to take in");
    // A missing name still takes an entry, so the slots of later tenants do not shift.
    _tenants.emplace_back(tenant);
  }
}

void SceneryGap::Update() {
  const auto camera = engine::Camera::Main();
  if (!camera) return;
  const float half = camera->ViewportToWorldPoint({1, 1, 0}).x - camera->transform()->Position().x;
  const float gapX = transform()->Position().x - camera->transform()->Position().x;
  for (std::size_t i = 0; i < _tenants.size(); ++i) {
    const auto tenant = _tenants[i].Lock();
    if (!tenant) continue;
    const auto place = tenant->transform();
    const float width = HalfWidthOf(*tenant);
    const float x = place->Position().x - camera->transform()->Position().x;
    const float to = gapX + FirstOffset + Spacing * static_cast<float>(i);
    // Only into a gap nearer the screen than the tenant is: two gaps off either side would
    // otherwise throw it back and forth.
    const bool goneLeft = x + width < -half && to - width > half && to < -x;
    // With half = 8 and width = 1, a tenant at x = 12 moves to a slot at -10, since 11 > 8, -9 <
    // -8 and 10 < 12. A slot at -13 is farther out than the tenant, so it stays.
    const bool goneRight = x - width > half && to + width < -half && -to < x;
    if (!goneLeft && !goneRight) continue;
    auto at = place->Position();
    // Both values are relative to the camera, so their difference is the shift in world x.
    at.x += to - x;
    place->SetPosition(at);
  }
}

namespace {
const engine::ComponentRegistration<SceneryGap> registration("SceneryGap",
                                                             {engine::Field("Tenants", &SceneryGap::Tenants),
                                                              engine::Field("FirstOffset", &SceneryGap::FirstOffset),
                                                              engine::Field("Spacing", &SceneryGap::Spacing)});
}  // namespace
