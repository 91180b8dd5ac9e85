#pragma once
#include <string>
#include <utility>
#include <vector>

#include "src/core/settings/ad_show_rules.hpp"
#include "src/core/settings/banner_size_enum.hpp"

// How ad network A's banner is requested and where it may show.
class AdmobBannerConfig {
 public:
  explicit AdmobBannerConfig(bool enabled = true) : _enabled(enabled) {}

  std::string AndroidBannerUnitId;
  // Also the scene list of network B's banner rule.
  std::vector<std::string> AllowedScenesNames;
  bool PositionTop = true;
  BannerSizeEnum BannerSize = BannerSizeEnum::SmartBanner;
  ::ShouldShowBanner ShouldShowBanner = [](const std::string&) { return false; };

  bool Enabled() const { return _enabled; }

 private:
  bool _enabled;
};
