#pragma once
#include "engine/core/listeners.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

// An on/off switch: a tap flips it. Its check mark (Graphic) shows while it is on.
class Toggle : public Selectable {
 public:
  bool IsOn() const { return _isOn; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Listeners<bool> onValueChanged;

  void OnClick() override { SetIsOn(!_isOn); }
  void OnEnable() override { ShowCheckMark(); }

 private:
  friend struct ToggleFields;
  void ShowCheckMark();
  bool _isOn = true;
  Ref<Graphic> _graphic;
};

}  // namespace engine::ui
