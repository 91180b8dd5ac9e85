#pragma once
#include "src/core/events/ad_manager_enum.hpp"

// Which ad network serves: network B when asked for remotely or for Russian, else network A.
class AdTypeSelector {
 public:
  static AdManagerEnum SelectAdType();
};
