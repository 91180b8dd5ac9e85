#pragma once
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Fades and switches off a whole panel: the values multiply (alpha) or combine (the flags)
// down the hierarchy. A panel at alpha 0 still catches taps unless BlocksRaycasts is false.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

 private:
  friend struct CanvasGroupFields;
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

// What the enabled groups on an object and its parents allow, up to its canvas.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  GroupState Under(const GameObject& object) const;  // this state, narrowed by object's groups
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine::ui
