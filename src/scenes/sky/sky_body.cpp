/*
 * Swaps the two sky bodies on a downward swipe. The swipe handler calls Down, and Swap plays the
 * body's own animation while it has the partner make the opposite move. IsUp changes only at the
 * end, so during a swap it still holds the old state and _isRunning tells that a change is under
 * way.
 */
#include "src/scenes/sky/sky_body.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/display.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
constexpr int kSwapMs = 3000;
}

void SkyBody::OnEnable() {
  EntityBase::OnEnable();
  _onSwipe = TouchInspector::OnSwipe.Subscribe(*this, &SkyBody::TouchInspector_OnSwipe);
}

void SkyBody::OnDisable() {
  EntityBase::OnDisable();
  _onSwipe.Reset();
}

// On a screen 1000 px high and 500 px wide, with the default 0.7, the swipe must cover more than
// 700 px in height and drift less than 100 px sideways.
bool SkyBody::IsLongNarrowSwipe(const TouchInfo& touchInfo) const {
  const float height = static_cast<float>(engine::Display::Height());
  const float width = static_cast<float>(engine::Display::Width());
  return std::abs(touchInfo.EndPosition.y - touchInfo.StartPosition.y) > ScreenHeightSwipeToChange * height &&
         std::abs(touchInfo.EndPosition.x - touchInfo.StartPosition.x) < 0.2f * width;
}

void SkyBody::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
  if (touchInfo.Direction != DirectionEnum::Down) return;
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  const auto& hits = touchInfo.StartInstancesIds;
  const bool beganOnMe = std::find(hits.begin(), hits.end(), self) != hits.end();
  // A body that is already down can get here too; Swap then returns at once because IsUp equals
  // the wanted state.
  if (beganOnMe || (OnEachSwipeChangeSun && IsLongNarrowSwipe(touchInfo))) Down().Forget();
}

engine::Task<> SkyBody::Down() { return Swap(/*rise=*/false); }
engine::Task<> SkyBody::Up() { return Swap(/*rise=*/true); }

engine::Task<> SkyBody::Swap(bool rise) {
  if (_isRunning || IsRunning || IsUp == rise) co_return;
  // Must be set before the partner is called. When the sun goes down it calls the moon's Up, which
  // calls the sun's Down again, and this flag ends that loop.
  _isRunning = true;
  BeforeSwap();
  auto partnerSwap = engine::CompletedTask();
  if (const auto partner = Partner()) partnerSwap = rise ? partner->Down() : partner->Up();
  SceneData::Require(_animator, *this, "Animator")->Play(rise ? "Up" : "Down");
  const auto destroyed = GetCancellationTokenOnDestroy();
  auto wait = UniTaskHelper::DelaySmart(kSwapMs, destroyed);
  co_await wait;
  co_await partnerSwap;
  // A destroyed body leaves here, before its fields are written.
  if (destroyed.IsCancellationRequested()) co_return;
  IsUp = rise;
  _isRunning = false;
}

namespace {
const engine::ComponentRegistration<SkyBody, EntityBase> registration(
    "SkyBody", {
                   engine::Field("OnEachSwipeChangeSun", &SkyBody::OnEachSwipeChangeSun),
                   engine::Field("ScreenHeightSwipeToChange", &SkyBody::ScreenHeightSwipeToChange),
               });
}  // namespace
