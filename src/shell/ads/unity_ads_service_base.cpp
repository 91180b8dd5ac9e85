/*
 * Runs the interstitial cycle of ad network B for the services derived from it. Completed
 * initialization leads to LoadAd, a loaded ad sets _adLoaded, ShowInterstitial uses that ad up,
 * and the end or failure of the show loads the next. The network reports back through the listener
 * methods here and is handed weak references, so it does not keep a service alive.
 * InitializeNetwork must run before ShowInterstitial, which reads _config unchecked.
 */
#include "src/shell/ads/unity_ads_service_base.hpp"

#include <chrono>
#include <exception>

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"
#include "src/core/settings/global_settings.hpp"

namespace {
constexpr std::int32_t kMaxLoadTry = 3;
}  // namespace

// The game id is fixed at construction, while InitializeNetwork reads the rest of the config
// later.
UnityAdsServiceBase::UnityAdsServiceBase(std::string placement)
    : _placement(std::move(placement)), gameId(GlobalSettings::UnityAdsConfig().GameId) {}

// On false the object is already marked for destruction, and the caller must leave without
// registering it. On true it outlives scene changes.
bool UnityAdsServiceBase::RegisterOrRemove(bool alreadyRegistered) {
  if (alreadyRegistered) {
    engine::Destroy(gameObject());
    return false;
  }
  engine::DontDestroyOnLoad(gameObject());
  _registered.push_back(std::static_pointer_cast<UnityAdsServiceBase>(shared_from_this()));
  return true;
}

// Only the registered service touches the bus: a copy being removed must not take the living
// one's subscriptions with it.
void UnityAdsServiceBase::OnEnable() {
  if (!IsInstance()) return;
  _eventAggregator = &Events::EventAggregator::Instance();
  _eventAggregator->SubscribeEvent(this);
}

void UnityAdsServiceBase::OnDisable() {
  if (IsInstance() && _eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

void UnityAdsServiceBase::InitializeNetwork() {
  _config = GlobalSettings::UnityAdsConfig();
  try {
    const auto self = std::static_pointer_cast<UnityAdsServiceBase>(shared_from_this());
    engine::AdNetworkB::Initialize(gameId, /*testMode=*/false, std::weak_ptr<engine::AdNetworkBInitListener>(self));
  } catch (const std::exception& e) {
    // An exception ends in the log: the game goes on, and no ad is loaded without a completed
    // initialization.
    engine::Log::Info(std::string("Unity Ads initialization exception: ") + e.what());
  }
}

void UnityAdsServiceBase::OnInitializationComplete() {
  engine::Log::Info("Unity Ads initialization complete.");
  LoadAd();
}

void UnityAdsServiceBase::OnInitializationFailed(engine::AdNetworkBInitError error, const std::string& message) {
  engine::Log::Info(std::string("Unity Ads initialization Failed: ") + engine::ToString(error) + "; " + message);
}

void UnityAdsServiceBase::LoadAd() {
  if (_loadTry > kMaxLoadTry) return;
  // From the request until OnAdLoaded the ad counts as absent, so ShowInterstitial refuses in
  // between.
  _adLoaded = false;
  ++_loadTry;
  engine::Log::Info("Loading Ad: " + _placement);
  const auto self = std::static_pointer_cast<UnityAdsServiceBase>(shared_from_this());
  engine::AdNetworkB::Load(_placement, std::weak_ptr<engine::AdNetworkBLoadListener>(self));
}

void UnityAdsServiceBase::OnAdLoaded(const std::string& placementId) {
  engine::Log::Info("Unity Ads; Ad " + placementId + " loaded");
  // A success ends the run of failures, so the next ad starts with a fresh count.
  _loadTry = 0;
  _adLoaded = true;
}

void UnityAdsServiceBase::OnAdFailedToLoad(const std::string& placementId, engine::AdNetworkBLoadError error,
                                           const std::string& message) {
  engine::Log::Info("Error loading Ad Unit: " + placementId + " - " + engine::ToString(error) + " - " + message);
  // Retries at once; the count in LoadAd is what ends a run of failures.
  LoadAd();
}

void UnityAdsServiceBase::ShowInterstitial() {
  if (!_config->Enabled) {
    engine::Log::Info("Interstital ad show: disabled");
    return;
  }
  if (!_config->ShouldShowInterstital()) {
    engine::Log::Info("Interstital ad show: should not show");
    return;
  }
  if (!_adLoaded) {
    engine::Log::Info("Interstital ad show: cannot show, not loaded");
    return;
  }
  if (_showing) {
    engine::Log::Info("Interstital ad show: another ad is showing");
    return;
  }
  // Set before Show, so a failure reported during the call can clear it; set afterwards, it would
  // stay true and block later shows.
  _showing = true;
  // A show uses up the ad of its placement, so each registered service with the same placement
  // loses its loaded mark, not just this one.
  for (const auto& registered : _registered)
    if (const auto service = registered.lock(); service && service->_placement == _placement)
      service->_adLoaded = false;
  engine::Log::Info("Showing Ad: " + _placement);
  const auto self = std::static_pointer_cast<UnityAdsServiceBase>(shared_from_this());
  engine::AdNetworkB::Show(_placement, std::weak_ptr<engine::AdNetworkBShowListener>(self));
}

void UnityAdsServiceBase::OnShowFailure(const std::string& placementId, engine::AdNetworkBShowError error,
                                        const std::string& message) {
  _showing = false;
  engine::Log::Info("Error showing Ad Unit " + placementId + ": " + engine::ToString(error) + " - " + message);
  LoadAd();
}

void UnityAdsServiceBase::OnShowStart(const std::string& placementId) {
  // The date is taken when the ad starts, not when it is asked for, so a show that fails before
  // starting leaves it unchanged.
  GlobalSettings::InterstitialLastShowDate = engine::Time::Now();
  engine::Log::Info("Ad shown! " + placementId);
}

void UnityAdsServiceBase::OnShowClick(const std::string& placementId) {
  engine::Log::Info("Ad has been clicked; " + placementId);
}

// How the show ended makes no difference: each kind of completion frees _showing and loads the
// next ad.
void UnityAdsServiceBase::OnShowComplete(const std::string&, engine::AdNetworkBShowCompletion) {
  _showing = false;
  LoadAd();
  engine::Log::Info("Ad has closed");
}
