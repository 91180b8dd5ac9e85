#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/painting/stamp_baker.hpp"

class TouchInfo;

// A canvas painted with a finger: every move of a swipe over it leaves a small copy of the
// brush template under the finger. A child paints for an hour without the canvas slowing
// down: once enough stamps pile up they are baked into one picture over the canvas
// ("BakedStamps") that looks the same, and the single stamps go.
class Paintable : public engine::Component {
 public:
  static constexpr int kStampsBeforeBaking = 256;
  // Finer than a big screen shows the canvas.
  static constexpr float kBakedPixelsPerUnit = 100;

  std::shared_ptr<engine::GameObject> Brush;  // the stamp template
  engine::Color BrushColor = engine::Color::White();
  int BrushSortingOrder = 0;
  float BrushSize = 0.1f;  // uniform local scale of each stamp

  void OnEnable() override;
  void OnDisable() override;

  // Stamps still drawn one by one (the rest are baked).
  int LiveStampCount() const { return static_cast<int>(_stamps.size()); }
  // The picture the old stamps were baked into; null before the first bake.
  std::shared_ptr<engine::SpriteRenderer> BakedStamps() const { return _baked.Lock(); }

 private:
  void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
  void Stamp(engine::Vector3 at);
  void BakeStamps();
  std::shared_ptr<engine::SpriteRenderer> MakeBakedStamps(const std::string& sortingLayer);

  std::vector<engine::Ref<engine::SpriteRenderer>> _stamps;  // oldest first
  std::optional<StampBaker> _baker;
  engine::Ref<engine::SpriteRenderer> _baked;
  bool _warnedNoBrush = false;
  bool _warnedNoCollider = false;
  engine::Subscription _swipeMovingHandler;
};
