/*
 * Holds the switch's value and shows it through the check mark's alpha; both setters refresh the
 * mark, while only SetIsOn tells the listeners.
 */
#include "engine/ui/toggle.hpp"

#include "engine/core/registry.hpp"

namespace engine::ui {

struct ToggleFields {
  static std::vector<FieldInfo> Get() { return {Field("IsOn", &Toggle::_isOn), Field("Graphic", &Toggle::_graphic)}; }
};

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  // The value is stored before the listeners run, so one that reads IsOn sees the new state.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowCheckMark();
}

void Toggle::ShowCheckMark() {
  if (auto mark = _graphic.Lock()) mark->SetRendererAlpha(_isOn ? 1.0f : 0.0f);
}

namespace {
const ComponentRegistration<Toggle, Selectable> registration("Toggle", ToggleFields::Get());
}  // namespace

}  // namespace engine::ui
