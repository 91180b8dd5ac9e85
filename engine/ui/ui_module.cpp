#include <cstdint>

#include "engine/core/engine.hpp"
#include "engine/render/render_changes.hpp"
#include "engine/render/screen_overlay.hpp"
#include "engine/ui/ui_digest.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_events.hpp"

namespace engine::ui {
namespace {

// After the input module's hook (priority 0) has made this frame's touches.
constexpr int kAfterInput = 100;
// Before the render module's hook draws the frame.
constexpr int kBeforeDrawing = -100;

int overlay = 0;
std::uint64_t lastDigest = 0;

void Install() {
  UiEvents::Reset();
  lastDigest = 0;
  Engine::AddPhaseHook(FramePhase::Input, UiEvents::Process, kAfterInput);
  // UI state lives outside the render module's change tracking: the frame is drawn anew
  // whenever what the UI would draw differs from last frame's.
  Engine::AddPhaseHook(
      FramePhase::Render,
      [] {
        DigestContext digest;
        DrawUi(digest, CollectUi());
        if (digest.Value() == lastDigest) return;
        lastDigest = digest.Value();
        RenderChanges::Mark();
      },
      kBeforeDrawing);
  overlay = ScreenOverlay::Add([](DrawContext& context) { DrawUi(context, CollectUi()); });
}

void Teardown() {
  ScreenOverlay::Remove(overlay);
  UiEvents::Reset();
}

const bool installed = (Engine::RegisterModule({"ui", Install, Teardown}), true);

}  // namespace
}  // namespace engine::ui
