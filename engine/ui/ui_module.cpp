#include <cstdint>

#include "engine/core/engine.hpp"
#include "engine/render/render_changes.hpp"
#include "engine/render/screen_overlay.hpp"
#include "engine/ui/detail/ui_digest.hpp"
#include "engine/ui/detail/ui_draw.hpp"
#include "engine/ui/ui_events.hpp"

namespace engine::ui {
namespace {

int overlay = 0;
std::uint64_t lastDigest = 0;

void Install() {
  UiEvents::Reset();
  lastDigest = 0;
  Engine::AddPhaseHook(FrameHook::UiEvents, UiEvents::Process);
  // UI state lives outside the render module's change tracking: the frame is drawn anew
  // whenever what the UI would draw differs from last frame's.
  Engine::AddPhaseHook(FrameHook::UiChanges, [] {
    DigestContext digest;
    DrawUi(digest, CollectUi());
    if (digest.Value() == lastDigest) return;
    lastDigest = digest.Value();
    RenderChanges::Mark();
  });
  overlay = ScreenOverlay::Add([](DrawContext& context) { DrawUi(context, CollectUi()); });
}

void Teardown() {
  ScreenOverlay::Remove(overlay);
  UiEvents::Reset();
}

const bool installed = (Engine::RegisterModule({"ui", Install, Teardown}), true);

}  // namespace
}  // namespace engine::ui
