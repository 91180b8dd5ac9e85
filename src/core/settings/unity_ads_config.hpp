#pragma once
#include <string>

#include "src/core/settings/ad_show_rules.hpp"

// How ad network B starts and when its ads may show.
class UnityAdsConfig {
 public:
  std::string GameId;
  ::ShouldShowBanner ShouldShowBanner = [](const std::string&) { return false; };
  bool Enabled = true;
  ::ShouldShowInterstital ShouldShowInterstital = [] { return false; };
  bool BannerPositionTop = true;
};
