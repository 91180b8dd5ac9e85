#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::ui {

// Base of what a tap acts on (buttons, toggles). A tap is a press and a release over the same
// element without moving far. While pressed, the graphics of its object are tinted.
class Selectable : public Component {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  engine::Color PressedColor() const { return _pressedColor; }
  engine::Color DisabledColor() const { return _disabledColor; }
  // Reference units added around the rectangle for taps: small fingers miss.
  float HitPadding() const { return _hitPadding; }
  void SetHitPadding(float padding) { _hitPadding = padding; }

  // Interactable, enabled on an active object, and allowed by every canvas group above it.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }
  // The multiplier for the graphics of its object in its current state.
  engine::Color CurrentTint() const;
  // The rectangle grown by HitPadding with its corners rounded by half its shorter side, so
  // a round button has a round hit area and a long one rounded ends.
  bool HitTest(Rect rect, float scale, Vector2 screenPoint) const;

  // Called by the UI's pointer handling.
  void SetPressed(bool pressed) { _pressed = pressed; }
  virtual void OnClick() = 0;

  void OnDisable() override { _pressed = false; }

 private:
  friend struct SelectableFields;
  bool _interactable = true;
  engine::Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
  engine::Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float _hitPadding = 16;
  bool _pressed = false;
};

}  // namespace engine::ui
