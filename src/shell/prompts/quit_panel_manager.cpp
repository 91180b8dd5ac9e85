/*
 * Finds the Button on each of the two answer objects once at start and attaches its action: one
 * quits the application, the other hides the panel. A missing answer costs a warning and leaves
 * the other one working.
 */
#include "src/shell/prompts/quit_panel_manager.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/button.hpp"

namespace {

std::shared_ptr<engine::ui::Button> ButtonOf(const engine::Ref<engine::GameObject>& object, const char* field,
                                             const std::string& where) {
  // An unset reference and an object without a Button both end as null, with the same warning.
  const auto o = object.Lock();
  const auto button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
  if (!button) engine::Log::Warning("QuitPanelManager at " + where + ": " + field + " has no Button");
  return button;
}

}  // namespace

void QuitPanelManager::Start() {
  const auto where = gameObject()->Path();
  if (const auto yes = ButtonOf(ButtonYes, "ButtonYes", where))
    yes->onClick.AddListener([] { engine::Application::Quit(); });
  if (const auto no = ButtonOf(ButtonNo, "ButtonNo", where))
    no->onClick.AddListener(engine::BindAlive(*this, &QuitPanelManager::ClosePanel));
}

void QuitPanelManager::ClosePanel() {
  // The parent is hidden, not this object, so the component must sit directly below the panel's
  // root; without a parent nothing happens.
  if (const auto parent = transform()->Parent()) parent->gameObject()->SetActive(false);
}

namespace {
const engine::ComponentRegistration<QuitPanelManager> registration(
    "QuitPanelManager",
    {engine::Field("ButtonYes", &QuitPanelManager::ButtonYes), engine::Field("ButtonNo", &QuitPanelManager::ButtonNo)});
}  // namespace
