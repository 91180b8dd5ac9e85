#include "src/shell/prompts/in_app_review_controller.hpp"

#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "src/shell/gate/calculator_manager.hpp"
#include "src/shell/navigation/game_manager.hpp"
#include "src/shell/prompts/user_behavior.hpp"

// The store's review sheet is for a parent: the walk out only looked like one, and the child
// holding the phone may have pressed back. Like every way to the store it waits behind the
// parental gate, opened over the quit panel, and only when there is a review to launch.
void InAppReviewController::Awake() {
  if (!UserBehavior::ShowInAppReviewOnQuit() || !InAppReviewManager::HasReviewInfo()) return;
  const auto gameManager = GameManager::Current().Lock();
  if (!gameManager) {
    engine::Log::Warning("InAppReviewController at " + gameObject()->Path() +
                         ": no GameManager to open the parental gate; the review is not launched");
    return;
  }
  // The manager set in the scene is, after the menu's second load, a copy that has already
  // removed itself; the living one is the process's.
  CalculatorManager::OnSucces = [fallback = InAppReviewManager] {
    auto manager = InAppReviewManager::Instance().Lock();
    if (!manager) manager = fallback.Lock();
    if (manager) manager->LaunchInAppReview();
  };
  gameManager->OpenCalc();
}

namespace {
const engine::ComponentRegistration<InAppReviewController> registration(
    "InAppReviewController", {engine::Field("InAppReviewManager", &InAppReviewController::InAppReviewManager)});
}  // namespace
