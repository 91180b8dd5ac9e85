#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/listeners.hpp"
#include "engine/platform/ad_network_a.hpp"
#include "src/core/settings/admob_interstital_config.hpp"
#include "src/shell/navigation/i_admob_interstital.hpp"

// Ad network A's interstitial: loaded ahead (at most three tries until one loads), shown on
// request when the show rule allows, and loaded again after each close or failure.
class AdmobInterstital : public IAdmobInterstital, public std::enable_shared_from_this<AdmobInterstital> {
 public:
  explicit AdmobInterstital(AdmobInterstitalConfig config) : _config(std::move(config)) {}

  // An interstitial of network A is on screen.
  static inline bool IsOpened = false;

  void RequestAd();
  // True when an interstitial is being shown; AdClosedOrFailed follows when it ends.
  bool ShowAd() override;
  void Cleanup();

 private:
  void HandleOnAdLoaded(const std::shared_ptr<engine::InterstitialAd>& ad);
  void HandleOnAdFailedToLoad(const engine::AdError& error);
  void HandleOnAdOpened();
  void HandleOnAdClosed();

  std::int32_t _loadTries = 0;
  std::shared_ptr<engine::InterstitialAd> _interstitalAd;
  const AdmobInterstitalConfig _config;
};
