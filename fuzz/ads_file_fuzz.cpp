// Whatever bytes are given as the --ads file. A file that loads holds delays the clock can
// wait for; one that does not leaves the previous behaviour exactly as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/log.hpp"
#include "engine/platform/platform_settings.hpp"
#include "fuzz/scratch_folder.hpp"

namespace {

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "ads file fuzz: %s\n", why.c_str());
  std::abort();
}

bool Same(const engine::AdBehaviour& a, const engine::AdBehaviour& b) {
  return a.fill == b.fill && a.fail == b.fail && a.showFail == b.showFail && a.latencyMs == b.latencyMs &&
         a.showMs == b.showMs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder folder("ads");
  engine::Log::SetEchoToStderr(false);
  // Unlike any default, so a refused file that still changed something shows.
  const engine::AdBehaviour before{false, true, true, 1234, 4321};
  engine::PlatformSettings::SetAds(before);
  if (engine::PlatformSettings::LoadAds(folder.Write("ads.json", data, size))) {
    const auto& loaded = engine::PlatformSettings::Ads();
    constexpr int kDay = 86'400'000;
    if (loaded.latencyMs < 0 || loaded.latencyMs > kDay || loaded.showMs < 0 || loaded.showMs > kDay)
      Fail("a delay out of range was loaded");
  } else if (!Same(engine::PlatformSettings::Ads(), before)) {
    Fail("a refused file changed the ad behaviour");
  }
  return 0;
}
