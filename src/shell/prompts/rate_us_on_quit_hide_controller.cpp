#include "src/shell/prompts/rate_us_on_quit_hide_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/shell/prompts/user_behavior.hpp"

namespace {
const engine::ComponentRegistration<RateUsOnQuitHideController> registration("RateUsOnQuitHideController");
}  // namespace

void RateUsOnQuitHideController::Start() { gameObject()->SetActive(UserBehavior::ShowRateUsOnQuit()); }

void RateUsOnQuitHideController::Update() { gameObject()->SetActive(UserBehavior::ShowRateUsOnQuit()); }
