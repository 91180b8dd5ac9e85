/*
 * Registers the kite with its Strength; draws from -20 to -1 give sideways speeds from 0.2 down to
 * 0.01.
 */
#include "src/scenes/props/kite_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<KiteController> registration("KiteController",
                                                                 {engine::Field("Strength",
                                                                                &KiteController::Strength)});
}  // namespace
