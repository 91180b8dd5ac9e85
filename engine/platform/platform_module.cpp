#include "engine/core/engine.hpp"
#include "engine/platform/ad_network_b.hpp"
#include "engine/platform/ad_placeholders.hpp"
#include "engine/platform/remote_config.hpp"
#include "engine/platform/screen_pinning.hpp"

namespace engine {
namespace {

// Each run of the frame loop starts with the services as a fresh process finds them; settings
// (PlatformSettings) stay as loaded.
void Teardown() {
  AdNetworkB::Reset();
  RemoteConfig::Reset();
  ScreenPinning::Reset();
  AdPlaceholders::Clear();
}

const bool installed = (Engine::RegisterModule({"platform", nullptr, Teardown}), true);

}  // namespace
}  // namespace engine
