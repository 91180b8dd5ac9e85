#pragma once
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/painting/paint_brush_controller.hpp"

class TouchInfo;

// A bucket of colours: each tap moves to the next colour of the cycle and recolours the
// brush; the first tap also throws the brush out of the bucket.
class PaintBucketController : public engine::Component {
 public:
  std::vector<engine::Color> Colors;
  engine::Ref<PaintBrushController> Brush;  // kept inactive in the scene until thrown
  engine::Listeners<PaintBucketController&, engine::Color> ColorChanged;

  // White when there are no colours.
  engine::Color CurrentColor() const;
  engine::Color ChangeColor();
  bool BrushThrown() const { return static_cast<bool>(_brushInstantiated); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  engine::Task<> ThrowBrush();

  engine::Ref<engine::SpriteRenderer> _bucketColorsSpriteRenderer;
  int _colorIndex = 0;
  engine::Ref<PaintBrushController> _brushInstantiated;
  engine::Subscription _touchHandler;
};
