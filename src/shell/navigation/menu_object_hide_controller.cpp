/*
 * Decides once, at Start, whether its object stays active: the comparison is strict, so with
 * ShowAfterRunCnt 3 a run count of 3 hides it and 4 shows it.
 */
#include "src/shell/navigation/menu_object_hide_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/settings/global_settings.hpp"

void MenuObjectHideController::Start() { gameObject()->SetActive(GlobalSettings::RunCntValue > ShowAfterRunCnt); }

namespace {
const engine::ComponentRegistration<MenuObjectHideController> registration(
    "MenuObjectHideController", {engine::Field("ShowAfterRunCnt", &MenuObjectHideController::ShowAfterRunCnt)});
}  // namespace
