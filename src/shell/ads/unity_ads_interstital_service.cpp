/*
 * Starts ad network B once the stored settings are in, then shows interstitials on request and
 * reconsiders the banner every frame. Awake or the settings event may ask for the start, and
 * _startUpAsked lets only the first through. InitServices chooses the banner position and has the
 * base class fill _config; until then the frame update keeps the banner hidden. Loading and
 * showing the interstitial belong to the base class.
 */
#include "src/shell/ads/unity_ads_interstital_service.hpp"

#include <exception>

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "src/core/async/semaphore_service.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/user_preferences.hpp"
#include "src/shell/ads/ad_panel_flags.hpp"
#include "src/shell/navigation/game_manager.hpp"

void UnityAdsInterstitalService::Awake() {
  if (!RegisterOrRemove(static_cast<bool>(instance))) return;
  // IsInstance compares against this reference, and the base class subscribes to the bus only when
  // it matches.
  instance = engine::Ref<UnityAdsInterstitalService>::FromRaw(this);
  AdPanelFlags::Connect();
  // Created after the store has loaded (in a later scene): no load event is coming.
  if (UserPreferences::IsInitialized()) AskForStartUp();
}

// Deciding at creation would always see the defaults, before the store has loaded: the
// decision waits for the stored settings.
void UnityAdsInterstitalService::OnEventHandler(const Events::GlobalSettingsChanged& e) {
  if (e.FromSettings) AskForStartUp();
}

void UnityAdsInterstitalService::AskForStartUp() {
  if (_startUpAsked) return;
  // Set before the work is queued, so another settings event in the meantime cannot queue it
  // twice.
  _startUpAsked = true;
  SemaphoreService::ExecuteAsync(engine::BindAlive(*this, &UnityAdsInterstitalService::InitServices)).Forget();
}

void UnityAdsInterstitalService::InitServices() {
  // Leaving here also leaves _config unset, which keeps the banner hidden.
  if (!GlobalSettings::UseUnityAds) return;
  bannerPosition = GlobalSettings::UnityAdsConfig().BannerPositionTop ? engine::AdNetworkBBannerPosition::TopCenter
                                                                      : engine::AdNetworkBBannerPosition::BottomCenter;
  InitializeNetwork();
}

void UnityAdsInterstitalService::OnEventHandler(const Events::ShowInterstitialAd& e) {
  if (e.AdManager != AdManagerEnum::UnityAds) return;
  engine::Log::Info("Interstital ad: ShowInterstitialAd (UnityAds) event");
  ShowInterstitialAd();
}

void UnityAdsInterstitalService::ShowInterstitialAd() {
  if (!GlobalSettings::UseUnityAds) {
    engine::Log::Info("Interstital ad show: UseUnityAds = false");
    return;
  }
  if (IsInitialized()) ShowInterstitial();
}

void UnityAdsInterstitalService::Update() {
  if (IsInstance()) UpdateBannerVisibility();
}

void UnityAdsInterstitalService::UpdateBannerVisibility() {
  try {
    // _config is tested first because the rule cannot be asked before InitServices has filled it.
    if (!_config || !_config->ShouldShowBanner(GameManager::CurrentSceneName())) {
      HideBannerAd();
      return;
    }
    if (!_isBannerVisible) ShowBannerAd();
  } catch (const std::exception&) {
    HideBannerAd();
  }
}

// Needs _config to be set, which UpdateBannerVisibility checks before calling. Each early return
// leaves _isBannerVisible false, so the next frame tries again.
void UnityAdsInterstitalService::ShowBannerAd() {
  if (!GlobalSettings::UseUnityAds) {
    engine::Log::Info("Interstital ad show: UseUnityAds = false");
    return;
  }
  if (!_config->Enabled) {
    engine::Log::Info("Banner ad show: disabled");
    return;
  }
  // Until the banner has loaded it cannot show: every frame tries again, with one line, not
  // one a frame, to say so.
  if (!engine::AdNetworkB::BannerIsLoaded()) {
    if (!_notLoadedLogged) engine::Log::Info("Banner ad show: not loaded");
    _notLoadedLogged = true;
    return;
  }
  // Cleared once the banner is loaded, so a later wait gets its own log line.
  _notLoadedLogged = false;
  if (!_config->ShouldShowBanner(GameManager::CurrentSceneName())) {
    engine::Log::Info("Banner ad show: should not show");
    return;
  }
  // The position chosen at start-up is applied here, before the banner appears.
  engine::AdNetworkB::SetBannerPosition(bannerPosition);
  engine::AdNetworkB::ShowBanner(bannerAdUnitId);
  _isBannerVisible = true;
}

void UnityAdsInterstitalService::HideBannerAd() {
  engine::AdNetworkB::HideBanner();
  _isBannerVisible = false;
}

namespace {
const engine::ComponentRegistration<UnityAdsInterstitalService> registration("UnityAdsInterstitalService");
}  // namespace
