#include "app/frame_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace tapfarm {

std::string FrameStats::ToJson() const {
  auto sorted = _ms;
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) {
    if (sorted.empty()) return 0.0;
    const auto i = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
  };
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"frames\":%zu,\"p50_ms\":%.4f,\"p99_ms\":%.4f,\"max_ms\":%.4f}", sorted.size(),
                at(0.5), at(0.99), sorted.empty() ? 0.0 : sorted.back());
  return buf;
}

}  // namespace tapfarm
