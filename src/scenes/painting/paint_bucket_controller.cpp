/*
 * Steps through a cycle of colours and releases the brush. A tap advances the index, recolours the
 * bucket and a brush already thrown, then tells the listeners; while no brush is out, it goes on
 * to activate the scene's brush and make it hop. _brushInstantiated is empty until that throw, so
 * it serves both as the link for recolouring and as the mark that the brush is out.
 */
#include "src/scenes/painting/paint_bucket_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/trace.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void PaintBucketController::Start() {
  const auto colors = transform()->Find("paint_bucket_colors");
  if (!colors) {
    SceneData::Warn(*this, "there is no child 'paint_bucket_colors' to show the colour");
    return;
  }
  _bucketColorsSpriteRenderer = colors->gameObject()->GetComponent<engine::SpriteRenderer>();
  if (const auto renderer = _bucketColorsSpriteRenderer.Lock()) renderer->SetColor(CurrentColor());
}

void PaintBucketController::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &PaintBucketController::TouchInspector_OnTouch);
}

void PaintBucketController::OnDisable() { _touchHandler.Reset(); }

engine::Color PaintBucketController::CurrentColor() const {
  if (Colors.empty()) return engine::Color::White();
  return Colors[static_cast<std::size_t>(_colorIndex)];
}

engine::Color PaintBucketController::ChangeColor() {
  // With three colours the index runs 1, 2, 0, so the first tap brings the second colour. An empty
  // list puts it back to 0 each time.
  if (++_colorIndex >= static_cast<int>(Colors.size())) _colorIndex = 0;
  const engine::Color color = CurrentColor();
  if (const auto renderer = _bucketColorsSpriteRenderer.Lock()) renderer->SetColor(color);
  if (const auto brush = _brushInstantiated.Lock()) brush->SetColor(color);
  if (ColorChanged.Count() > 0) ColorChanged.Invoke(*this, color);
  // Seen in the trace even without handlers: every later tap on the bucket answers only so.
  if (engine::Trace::Enabled())
    engine::Trace::Emit(
        "event", {{"type", "ColorChanged"},
                  {"fields", {{"object", gameObject()->Path()}, {"color", {color.r, color.g, color.b, color.a}}}}});
  return color;
}

void PaintBucketController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!touchInfo.WasOnlyClicked(*transform())) return;
  // Comes before the throw, so that the brush leaves the bucket in the new colour.
  ChangeColor();
  if (_brushInstantiated) return;
  ThrowBrush().Forget();
  if (const auto small = transform()->Find("paint_brush_small")) small->gameObject()->SetActive(false);
}

// The scene's own brush, not a copy: there is only ever one.
engine::Task<> PaintBucketController::ThrowBrush() {
  const auto brush = Brush.Lock();
  if (!brush) {
    SceneData::Warn(*this, "there is no Brush to throw");
    co_return;
  }
  _brushInstantiated = brush;
  brush->transform()->SetPosition(transform()->Position());
  brush->gameObject()->SetActive(true);
  // Set before Jump: on a brush that has not been initialised, Jump runs Initialize, which hands
  // this colour to the trail.
  brush->Color = CurrentColor();
  auto jump = brush->Jump();
  co_await jump;
}

namespace {
const engine::ComponentRegistration<PaintBucketController> registration(
    "PaintBucketController", {
                                 engine::Field("Colors", &PaintBucketController::Colors),
                                 engine::Field("Brush", &PaintBucketController::Brush),
                             });
}  // namespace
