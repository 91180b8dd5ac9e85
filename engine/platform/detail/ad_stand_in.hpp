#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PLATFORM
#error "engine/platform/detail/ is private to engine_platform: include its public headers (engine/platform/*.hpp)"
#endif
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Shared by the desktop forms of both ad networks.
namespace engine::ad_stand_in {

// Why a load fails under the current ad settings, or nothing when it fills.
std::optional<std::string> LoadFailure();
// Why a show fails under the current ad settings, or nothing when it shows.
std::optional<std::string> ShowFailure();
// One `ad` line of the trace.
void Trace(std::string_view network, std::string_view action, nlohmann::json extra = nlohmann::json::object());

}  // namespace engine::ad_stand_in
