#pragma once
#include <cstdint>

// The ad network that is to act: shared by the bus event that requests an interstitial and by
// the ad rules of the settings.
enum class AdManagerEnum : std::int32_t {
  Admob = 0,
  UnityAds = 1,
};
