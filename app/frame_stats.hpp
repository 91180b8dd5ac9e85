#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tapfarm {

// Frame costs for --bench: one JSON line with percentiles. A run longer than a minute also
// lists each whole minute's p99, so a cost that grows over an hour shows.
class FrameStats {
 public:
  explicit FrameStats(std::size_t framesPerMinute) : _framesPerMinute(framesPerMinute) {}
  void Add(double ms) { _ms.push_back(ms); }
  std::string ToJson() const;

 private:
  std::size_t _framesPerMinute;
  std::vector<double> _ms;
};

}  // namespace tapfarm
