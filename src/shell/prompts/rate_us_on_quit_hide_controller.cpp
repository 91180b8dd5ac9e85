/*
 * Applies the same rule in both hooks: Start settles it at once, and Update repeats it each frame,
 * so the button goes when recent screen changes grow too old.
 */
#include "src/shell/prompts/rate_us_on_quit_hide_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/shell/prompts/user_behavior.hpp"

void RateUsOnQuitHideController::Start() { gameObject()->SetActive(UserBehavior::ShowRateUsOnQuit()); }

void RateUsOnQuitHideController::Update() { gameObject()->SetActive(UserBehavior::ShowRateUsOnQuit()); }

namespace {
const engine::ComponentRegistration<RateUsOnQuitHideController> registration("RateUsOnQuitHideController");
}  // namespace
