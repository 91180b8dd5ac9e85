/*
 * Registers the first instance, starts ad network B without consulting UseUnityAds, and answers
 * interstitial requests addressed to that network. Loading, retrying and showing are left to the
 * base class.
 */
#include "src/shell/ads/unity_ads_banner_service.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "src/core/async/semaphore_service.hpp"

void UnityAdsBannerService::Awake() {
  // A second copy stops here, before it can replace the registered instance.
  if (!RegisterOrRemove(static_cast<bool>(instance))) return;
  instance = engine::Ref<UnityAdsBannerService>::FromRaw(this);
  SemaphoreService::ExecuteAsync(engine::BindAlive(*this, &UnityAdsBannerService::InitServices)).Forget();
}

void UnityAdsBannerService::InitServices() { InitializeNetwork(); }

void UnityAdsBannerService::OnEventHandler(const Events::ShowInterstitialAd& e) {
  if (e.AdManager != AdManagerEnum::UnityAds) return;
  engine::Log::Info("ShowInterstitialAd (UnityAds) event");
  ShowAd();
}

void UnityAdsBannerService::ShowAd() {
  // A request that comes before initialization is dropped, not queued.
  if (IsInitialized()) ShowInterstitial();
}

namespace {
const engine::ComponentRegistration<UnityAdsBannerService> registration("UnityAdsBannerService");
}  // namespace
