#pragma once
#include <cstdint>

// The banner sizes of ad network A.
enum class BannerSizeEnum : std::int32_t {
  SmartBanner = 0,
  Banner = 1,
  MediumRectangle = 2,
};
