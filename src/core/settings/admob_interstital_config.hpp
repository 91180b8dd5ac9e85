#pragma once
#include <string>

#include "src/core/settings/ad_show_rules.hpp"

// How ad network A's interstitial is requested and when it may show.
class AdmobInterstitalConfig {
 public:
  explicit AdmobInterstitalConfig(bool enabled = true) : _enabled(enabled) {}

  std::string AndroidInterstitalUnitId;
  ::ShouldShowInterstital ShouldShowInterstital = [] { return false; };

  bool Enabled() const { return _enabled; }

 private:
  bool _enabled;
};
