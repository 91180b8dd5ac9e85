#include "src/shell/prompts/in_app_review_controller.hpp"

#include "engine/core/registry.hpp"
#include "src/shell/prompts/user_behavior.hpp"

namespace {
const engine::ComponentRegistration<InAppReviewController> registration(
    "InAppReviewController", {engine::Field("InAppReviewManager", &InAppReviewController::InAppReviewManager)});
}  // namespace

// The manager set in the scene is, after the menu's second load, a copy that has already
// removed itself; the living one is the process's.
void InAppReviewController::Awake() {
  if (!UserBehavior::ShowInAppReviewOnQuit()) return;
  auto manager = InAppReviewManager::Instance().Lock();
  if (!manager) manager = InAppReviewManager.Lock();
  if (manager) manager->LaunchInAppReview();
}
