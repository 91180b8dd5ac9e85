/*
 * Registers the placement component under a string name and ties four of its floats to field
 * names, through a namespace-scope object whose construction is the only thing that runs here.
 */
#include "src/scenes/panorama/background_position.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<BackgroundPosition> registration(
    "BackgroundPosition", {engine::Field("InitialPositionY", &BackgroundPosition::InitialPositionY),
                           engine::Field("InitialPositionZ", &BackgroundPosition::InitialPositionZ),
                           engine::Field("MinimalDistance", &BackgroundPosition::MinimalDistance),
                           engine::Field("MaxYTranslation", &BackgroundPosition::MaxYTranslation)});
}  // namespace
