#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/ad_network_a.hpp"
#include "src/core/settings/admob_banner_config.hpp"

// Ad network A's banner: requested at most three times until one loads, and shown or hidden
// by the banner rule for the current scene, never over an open interstitial.
class AdmobBanner : public std::enable_shared_from_this<AdmobBanner> {
 public:
  explicit AdmobBanner(AdmobBannerConfig config) : _config(std::move(config)) {}

  void RequestBanner();
  // A given scene name replaces the one remembered.
  void UpdateBannerVisibility(const std::optional<std::string>& sceneName);
  void Cleanup();

  // The current banner view (tests and diagnostics).
  const std::shared_ptr<engine::BannerView>& BannerView() const { return _bannerView; }

 private:
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const engine::AdError& error);
  void Hide();

  std::int32_t _loadTries = 0;
  std::shared_ptr<engine::BannerView> _bannerView;
  const AdmobBannerConfig _config;
  std::optional<std::string> _sceneName;
  bool _isVisible = false;
};
