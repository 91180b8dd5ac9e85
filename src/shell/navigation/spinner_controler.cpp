/*
 * Shows and hides the loading spinner by switching its whole object on and off, and reports each
 * call to the trace while tracing is enabled.
 */
#include "src/shell/navigation/spinner_controler.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/trace.hpp"

namespace {
void TraceVisible(bool visible) {
  if (engine::Trace::Enabled()) engine::Trace::Emit("spinner", {{"visible", visible}});
}
}  // namespace

void SpinnerControler::Start() {
  transform()->SetPosition({0, 0, 0});
  // A Show() made before Start has run is undone here.
  Hide();
}

void SpinnerControler::Show() {
  const auto self = gameObject();
  // The object is activated before its animator is told to play.
  self->SetActive(true);
  if (const auto animator = self->GetComponent<engine::Animator>()) animator->Play("Main");
  TraceVisible(/*visible=*/true);
}

void SpinnerControler::Hide() {
  gameObject()->SetActive(false);
  TraceVisible(/*visible=*/false);
}

namespace {
const engine::ComponentRegistration<SpinnerControler> registration("SpinnerControler");
}  // namespace
