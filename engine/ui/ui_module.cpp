#include "engine/core/engine.hpp"
#include "engine/ui/ui_events.hpp"

namespace engine::ui {
namespace {

// After the input module's hook (priority 0) has made this frame's touches.
constexpr int kAfterInput = 100;

const bool installed = (Engine::RegisterModule({"ui",
                                                [] {
                                                  UiEvents::Reset();
                                                  Engine::AddPhaseHook(FramePhase::Input, UiEvents::Process, kAfterInput);
                                                },
                                                UiEvents::Reset}),
                        true);

}  // namespace
}  // namespace engine::ui
