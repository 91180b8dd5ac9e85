#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/platform/ad_network_b.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/settings/unity_ads_config.hpp"

// What both services of ad network B share: one per process each, started through the
// start-up gate, an interstitial loaded ahead (at most four tries until one loads) and shown
// on the bus's request for network B. One request shows one ad, whichever service shows it.
class UnityAdsServiceBase : public engine::Component,
                            public Events::ISubscriber<Events::ShowInterstitialAd>,
                            public engine::AdNetworkBInitListener,
                            public engine::AdNetworkBLoadListener,
                            public engine::AdNetworkBShowListener {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void OnInitializationComplete() override;
  void OnInitializationFailed(engine::AdNetworkBInitError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, engine::AdNetworkBLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placementId, engine::AdNetworkBShowError error,
                     const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, engine::AdNetworkBShowCompletion state) override;

  void LoadAd();
  bool IsInitialized() const { return _config.has_value(); }

  // A fresh process again (tests).
  static void ForgetShowing() {
    _showing = false;
    _registered.clear();
  }

 protected:
  explicit UnityAdsServiceBase(std::string placement);
  virtual bool IsInstance() const = 0;
  // Registers this as the one instance, or removes this copy when there is one already.
  // Returns whether it registered.
  bool RegisterOrRemove(bool alreadyRegistered);
  // Keeps the configuration and starts the network.
  void InitializeNetwork();
  // The three show tests and the show; the caller has logged the request.
  void ShowInterstitial();

  const std::string _placement;
  std::string gameId;
  std::optional<UnityAdsConfig> _config;

 private:
  Events::EventAggregator* _eventAggregator = nullptr;
  std::int32_t _loadTry = 0;
  bool _adLoaded = false;
  // Network B has an ad of one of the services on screen.
  static inline bool _showing = false;
  // Both services load the same placement, and a show uses it up for both.
  static inline std::vector<std::weak_ptr<UnityAdsServiceBase>> _registered;
};
