#pragma once
#include "engine/core/object.hpp"
#include "engine/platform/ad_network_b.hpp"
#include "src/shell/ads/unity_ads_service_base.hpp"

// Ad network B's interstitial and banner when the stored settings ask for network B. It
// decides once, after the stored settings have loaded: a remote change takes effect on the
// next start.
class UnityAdsInterstitalService : public UnityAdsServiceBase,
                                   public Events::ISubscriber<Events::GlobalSettingsChanged> {
 public:
  UnityAdsInterstitalService() : UnityAdsServiceBase("Interstitial_Android") {}

  void Awake() override;
  void Update() override;
  void OnEventHandler(const Events::ShowInterstitialAd& e) override;
  void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

  void InitServices();
  void ShowInterstitialAd();
  void ShowBannerAd();
  void HideBannerAd();
  void UpdateBannerVisibility();

  engine::AdNetworkBBannerPosition BannerPosition() const { return bannerPosition; }
  // A fresh process again (tests).
  static void ForgetInstance() { instance = {}; }

 protected:
  bool IsInstance() const override { return instance.Lock().get() == this; }

 private:
  void AskForStartUp();

  const std::string bannerAdUnitId = "Banner_Android";
  engine::AdNetworkBBannerPosition bannerPosition = engine::AdNetworkBBannerPosition::TopCenter;
  bool _startUpAsked = false;
  bool _isBannerVisible = false;
  bool _notLoadedLogged = false;
  static inline engine::Ref<UnityAdsInterstitalService> instance;
};
