/*
 * Publishes one interstitial request as its scene starts, if the scene names and the settings
 * switch permit; subscribing ad services act on it.
 */
#include "src/shell/ads/interstital_ad_controller.hpp"

#include "engine/core/registry.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/settings/ad_type_selector.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/navigation/game_manager.hpp"

void InterstitalAdController::Start() {
  const auto& previous = GameManager::PrevSceneName();
  // The previous name is optional, so it is tested before it is read; without one, nothing is
  // asked.
  if (GameManager::CurrentSceneName() == "SceneSelector" && previous && *previous != "Menu" &&
      GlobalSettings::InterstitialShowAdOnSceneSelector)
    _eventAggregator.PublishEvent(Events::ShowInterstitialAd(AdTypeSelector::SelectAdType()));
}

namespace {
const engine::ComponentRegistration<InterstitalAdController> registration("InterstitalAdController");
}  // namespace
