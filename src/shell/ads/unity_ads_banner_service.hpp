#pragma once
#include "engine/core/object.hpp"
#include "src/shell/ads/unity_ads_service_base.hpp"

// Ad network B's interstitial whatever the remote switches say: it always starts the
// network, so a Russian-speaking child's requests are served.
class UnityAdsBannerService : public UnityAdsServiceBase {
 public:
  UnityAdsBannerService() : UnityAdsServiceBase("Interstitial_Android") {}

  void Awake() override;
  void OnEventHandler(const Events::ShowInterstitialAd& e) override;

  void InitServices();
  void ShowAd();

  // A fresh process again (tests).
  static void ForgetInstance() { instance = {}; }

 protected:
  bool IsInstance() const override { return instance.Lock().get() == this; }

 private:
  static inline engine::Ref<UnityAdsBannerService> instance;
};
