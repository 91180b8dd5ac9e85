/*
 * Resolves a panel by name when the component starts, hides it, and reveals it again only if the
 * scene, the remote switch and a flag shared by the whole process all allow it, then reports the
 * reveal as an analytics event.
 */
#include "src/shell/services/for_russian_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/log.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/shell/services/firebase_service.hpp"

void ForRussianController::Start() {
  const auto panel = UnityHelper::FindInActiveObjectByName("FRPanel");
  if (!panel) {
    engine::Log::Warning("ForRussianController at " + gameObject()->Path() + ": there is no FRPanel");
    return;
  }
  // Hidden before the checks, so each early return below leaves it hidden.
  panel->SetActive(false);
  const auto scene = gameObject()->GetScene();
  if (!scene || scene->Name() != "Menu" || GlobalSettings::ShowForRussians || _wasShown) return;
  panel->SetActive(true);
  _wasShown = true;
  FirebaseService::TrackEvent(GACategories::Game, "ForR_Clicked");
}

namespace {
const engine::ComponentRegistration<ForRussianController> registration("ForRussianController");
}  // namespace
