#pragma once
#include <string>
#include <vector>

namespace tapfarm {

// Frame costs for --bench: one JSON line with percentiles.
class FrameStats {
 public:
  void Add(double ms) { _ms.push_back(ms); }
  std::string ToJson() const;

 private:
  std::vector<double> _ms;
};

}  // namespace tapfarm
