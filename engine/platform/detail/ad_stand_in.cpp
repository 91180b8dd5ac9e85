/*
 * Turns the current ad settings into failure texts for loads and shows, where nothing means
 * success, and writes ad trace lines tagged with network and action.
 */
#include "engine/platform/detail/ad_stand_in.hpp"

#include "engine/log/trace.hpp"
#include "engine/platform/platform_settings.hpp"

namespace engine::ad_stand_in {

std::optional<std::string> LoadFailure() {
  const auto& ads = PlatformSettings::Ads();
  // Tested before fill, so with both fail set and fill off the load reports the internal error.
  if (ads.fail) return "Internal error (desktop stand-in)";
  if (!ads.fill) return "No fill (desktop stand-in)";
  return std::nullopt;
}

std::optional<std::string> ShowFailure() {
  if (PlatformSettings::Ads().showFail) return "Show failed (desktop stand-in)";
  return std::nullopt;
}

void Trace(std::string_view network, std::string_view action, nlohmann::json extra) {
  extra["network"] = network;
  extra["action"] = action;
  engine::Trace::Emit("ad", std::move(extra));
}

}  // namespace engine::ad_stand_in
