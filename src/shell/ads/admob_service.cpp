#include "src/shell/ads/admob_service.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform_settings.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/ads/ad_panel_flags.hpp"

void AdmobService::ForgetInstance() {
  if (_admobBanner) _admobBanner->Cleanup();
  if (_admobInterstital) _admobInterstital->Cleanup();
  instance = {};
  _admobBanner.reset();
  _admobInterstital.reset();
}

void AdmobService::Awake() {
  if (instance) {
    engine::Destroy(gameObject());
    return;
  }
  instance = engine::Ref<AdmobService>::FromRaw(this);
  AdPanelFlags::Connect();
  _admobBanner = std::make_shared<::AdmobBanner>(GlobalSettings::AdmobBannerConfig());
  _admobInterstital = std::make_shared<::AdmobInterstital>(GlobalSettings::AdmobInterstitalConfig());
  IAdmobInterstital::Connect(_admobInterstital);  // the menus' way to it
  engine::DontDestroyOnLoad(gameObject());
}

// Only the registered service touches the bus: a copy being removed must not take the living
// one's subscriptions or handlers with it.
void AdmobService::OnEnable() {
  if (!IsInstance()) return;
  _sceneLoadedHandler = engine::SceneManager::AddSceneLoaded(engine::BindAlive(*this, &AdmobService::OnSceneLoaded));
  _eventAggregator = &Events::EventAggregator::Instance();
  _eventAggregator->SubscribeEvent(this);
}

void AdmobService::OnDisable() {
  if (!IsInstance()) return;
  engine::SceneManager::RemoveSceneLoaded(_sceneLoadedHandler);
  if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

// The service lives as long as the frame loop; its ads must go before the platform's own
// records do at the process's end.
void AdmobService::OnDestroy() {
  if (IsInstance()) ForgetInstance();
}

void AdmobService::Start() {
  if (!IsInstance()) return;
  engine::AdNetworkA::Initialize([] {});
  engine::AdNetworkA::SetTestDeviceIds(engine::PlatformSettings::Ids().adNetworkATestDeviceIds);
  _admobBanner->RequestBanner();
  _admobInterstital->RequestAd();
}

void AdmobService::Update() {
  if (IsInstance()) _admobBanner->UpdateBannerVisibility(std::nullopt);
}

void AdmobService::OnSceneLoaded(engine::Scene& scene) { _admobBanner->UpdateBannerVisibility(scene.Name()); }

void AdmobService::OnEventHandler(const Events::ShowInterstitialAd& e) {
  if (e.AdManager != AdManagerEnum::Admob) return;
  engine::Log::Info("ShowInterstitialAd (Admob) event");
  if (_admobInterstital) _admobInterstital->ShowAd();
}

void AdmobService::Cleanup() {
  _admobBanner->Cleanup();
  _admobInterstital->Cleanup();
}

namespace {
const engine::ComponentRegistration<AdmobService> registration("AdmobService");
}  // namespace
