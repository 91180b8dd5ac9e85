/*
 * Hands the demo's request on to the cucumber when Held() is true, and otherwise returns a
 * completed task, so the caller can await the result either way.
 */
#include "src/scenes/garden/cucumbers_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> CucumbersController::PlayForMovie() {
  if (Held()) return Cucumber->PlayForMovie();
  return engine::CompletedTask();
}

namespace {
const engine::ComponentRegistration<CucumbersController> registration("CucumbersController",
                                                                      {engine::Field("Cucumber",
                                                                                     &CucumbersController::Cucumber)});
}  // namespace
