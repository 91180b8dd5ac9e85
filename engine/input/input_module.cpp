/*
 * Hooks input into the engine's frame: scripted input steps before BeginFrame, so events it queues
 * there count in the same frame.
 */
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"

namespace engine {
namespace {

void Install() {
  Input::Reset();
  Engine::AddPhaseHook(FrameHook::ReadInput, [] {
    ScriptedInput::Step();
    Input::BeginFrame();
  });
}

void Teardown() {
  ScriptedInput::Clear();
  Input::Reset();
}

const bool installed = (Engine::RegisterModule({"input", Install, Teardown}), true);

}  // namespace
}  // namespace engine
