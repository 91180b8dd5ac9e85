#include "src/scenes/painting/paintable.hpp"

#include <algorithm>

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprite.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void Paintable::OnEnable() {
  _swipeMovingHandler = TouchInspector::OnSwipeMoving.Subscribe(*this, &Paintable::TouchInspector_OnSwipeMoving);
}

void Paintable::OnDisable() { _swipeMovingHandler.Reset(); }

// Only where the finger is now counts: a swipe that began beside the canvas paints once it
// reaches it.
void Paintable::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  if (std::ranges::find(touchInfo.EndInstancesIds, self) == touchInfo.EndInstancesIds.end()) return;
  // The finger's world point lies on the camera's plane, where nothing is drawn: the stamp
  // goes onto the canvas's own plane.
  const engine::Vector3 finger = touchInfo.EndPositionWorldPoint();
  Stamp({finger.x, finger.y, transform()->Position().z});
}

void Paintable::Stamp(engine::Vector3 at) {
  if (!Brush) {
    if (!_warnedNoBrush) SceneData::Warn(*this, "there is no Brush to paint with");
    _warnedNoBrush = true;
    return;
  }
  const auto copy = engine::Instantiate(Brush, at, engine::Quaternion::Identity(), transform());
  copy->transform()->SetLocalScale({BrushSize, BrushSize, BrushSize});
  const auto renderer = copy->GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    if (!_warnedNoBrush) SceneData::Warn(*this, "the Brush has no SpriteRenderer to colour");
    _warnedNoBrush = true;
    return;
  }
  renderer->SetSortingOrder(BrushSortingOrder);
  renderer->SetColor(BrushColor);
  _stamps.emplace_back(renderer);
  if (static_cast<int>(_stamps.size()) >= kStampsBeforeBaking) BakeStamps();
}

void Paintable::BakeStamps() {
  const auto collider = GetComponent<engine::Collider2D>();
  if (!collider) {
    // The touch found the canvas through something else; without its outline there is
    // nothing to bake into, so the stamps stay as they are.
    if (!_warnedNoCollider) SceneData::Warn(*this, "there is no Collider2D to bake the stamps into");
    _warnedNoCollider = true;
    return;
  }
  if (!_baker) _baker.emplace(collider->Bounds(), kBakedPixelsPerUnit);
  std::string sortingLayer = "Default";
  for (const auto& ref : _stamps) {
    const auto stamp = ref.Lock();
    if (!stamp) continue;
    sortingLayer = stamp->SortingLayerName();
    _baker->Bake(*stamp);
    engine::Destroy(stamp->gameObject());
  }
  _stamps.clear();
  auto baked = _baked.Lock();
  if (!baked) baked = MakeBakedStamps(sortingLayer);
  const auto picture = _baker->Picture();
  baked->SetSprite(engine::Sprite::Create(
      picture, {0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())}, {0.5f, 0.5f},
      kBakedPixelsPerUnit));
}

// Laid over the canvas at world scale 1, one picture pixel a baker pixel, drawn under every
// stamp made after it (same sorting order, enabled earlier).
std::shared_ptr<engine::SpriteRenderer> Paintable::MakeBakedStamps(const std::string& sortingLayer) {
  const auto object = engine::GameObject::Create("BakedStamps", transform());
  const engine::Bounds area = GetComponent<engine::Collider2D>()->Bounds();
  const float w = static_cast<float>(_baker->Width()) / kBakedPixelsPerUnit;
  const float h = static_cast<float>(_baker->Height()) / kBakedPixelsPerUnit;
  object->transform()->SetPosition({area.Min().x + w / 2, area.Max().y - h / 2, transform()->Position().z});
  const auto scale = transform()->LossyScale();
  object->transform()->SetLocalScale({1 / scale.x, 1 / scale.y, 1});
  auto renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingLayerName(sortingLayer);
  renderer->SetSortingOrder(BrushSortingOrder);
  _baked = renderer;
  return renderer;
}

namespace {
const engine::ComponentRegistration<Paintable> registration("Paintable",
                                                            {
                                                                engine::Field("Brush", &Paintable::Brush),
                                                                engine::Field("BrushColor", &Paintable::BrushColor),
                                                                engine::Field("BrushSortingOrder",
                                                                              &Paintable::BrushSortingOrder),
                                                                engine::Field("BrushSize", &Paintable::BrushSize),
                                                            });
}  // namespace
