#pragma once
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

// A ribbon along where its transform has been during the last Time seconds, from StartWidth
// and StartColor at the newest point to EndWidth and EndColor at the oldest. While not
// emitting it records nothing; the next emission starts a new stroke instead of a straight
// line from where the last one ended.
class TrailRenderer : public Renderer {
 public:
  void OnEnable() override;
  void LateUpdate() override;

  float TrailTime() const { return _time; }
  void SetTime(float seconds) { _time = seconds; }
  float StartWidth() const { return _startWidth; }
  void SetStartWidth(float width) { _startWidth = width; }
  float EndWidth() const { return _endWidth; }
  void SetEndWidth(float width) { _endWidth = width; }
  Color StartColor() const { return _startColor; }
  void SetStartColor(Color color) { _startColor = color; }
  Color EndColor() const { return _endColor; }
  void SetEndColor(Color color) { _endColor = color; }
  bool Emitting() const { return _emitting; }
  void SetEmitting(bool emitting);
  // Forgets the recorded points.
  void Clear();
  int PositionCount() const { return static_cast<int>(_points.size()); }

  engine::Bounds Bounds() const override;
  void Draw(DrawContext& context) const override;
  bool HasContent() const override { return _points.size() >= 2; }

 private:
  friend struct TrailRendererFields;
  struct Point {
    Vector3 position;
    double time;
    bool startsStroke;  // not joined to the point before
  };
  float _time = 5.0f;
  float _startWidth = 1.0f;
  float _endWidth = 0.0f;
  Color _startColor = Color::White();
  Color _endColor = Color::White();
  float _minVertexDistance = 0.1f;
  bool _emitting = true;
  bool _strokeBroken = false;  // emission stopped since the last point
  std::vector<Point> _points;  // oldest first
};

}  // namespace engine
