#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/shell/ads/admob_banner.hpp"
#include "src/shell/ads/admob_interstital.hpp"

// Ad network A across the whole run: starts the network on its first frame, keeps the banner
// in line with the banner rule every frame and at each scene load, and shows an interstitial
// when the bus asks network A for one. A copy in a later scene removes itself untouched.
class AdmobService : public engine::Component, public Events::ISubscriber<Events::ShowInterstitialAd> {
 public:
  static engine::Ref<AdmobService> Instance() { return instance; }
  // The interstitial of network A; none before the first service is created.
  static const std::shared_ptr<::AdmobInterstital>& AdmobInterstital() { return _admobInterstital; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnEventHandler(const Events::ShowInterstitialAd& e) override;

  void Cleanup();

  // A fresh process again (tests).
  static void ForgetInstance();

 private:
  bool IsInstance() const { return instance.Lock().get() == this; }
  void OnSceneLoaded(engine::Scene& scene);

  Events::EventAggregator* _eventAggregator = nullptr;
  int _sceneLoadedHandler = 0;
  static inline engine::Ref<AdmobService> instance;
  static inline std::shared_ptr<::AdmobBanner> _admobBanner;
  static inline std::shared_ptr<::AdmobInterstital> _admobInterstital;
};
