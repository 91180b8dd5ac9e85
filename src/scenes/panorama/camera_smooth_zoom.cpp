#include "src/scenes/panorama/camera_smooth_zoom.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/core/transform.hpp"
#include "engine/log/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"

namespace {

// Elapsed time as "hh:mm:ss.fffffff".
std::string TimeSpanText(double seconds) {
  const auto ticks = static_cast<long long>(std::llround(seconds * 1e7));
  const long long totalSeconds = ticks / 10'000'000;
  char text[40];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%07lld", totalSeconds / 3600, totalSeconds / 60 % 60,
                totalSeconds % 60, ticks % 10'000'000);
  return text;
}

// Parameters by value: the routine outlives the call.
engine::Routine Glide(engine::CancellationToken ownerGone, engine::Vector3 target, float zoomValue, float timeInSec,
                      std::function<void()> callback) {
  const auto camera = engine::Camera::Main();
  if (!camera) {
    // Nothing to move; the caller must not wait for ever.
    if (callback) callback();
    co_return;
  }
  const auto cameraTransform = camera->transform();
  float t = 0;
  // The run's own clock: two runs of the same input log the same line.
  const double started = engine::Time::UnscaledTimeSinceStart();
  const engine::Vector3 from = cameraTransform->Position();
  const float fromSize = camera->OrthographicSize();
  target.z = from.z;
  while (t < 0.95f) {
    t += engine::Time::DeltaTime() / timeInSec;
    const float k = std::clamp(t, 0.0f, 1.0f);
    cameraTransform->SetPosition(from + (target - from) * k);
    camera->SetOrthographicSize(fromSize + (zoomValue - fromSize) * k);
    auto frame = engine::NextFrame(ownerGone, engine::OnCancel::Quiet);
    co_await frame;
    if (ownerGone.IsCancellationRequested()) co_return;
    if (camera->IsDestroyed()) {
      // The move is over with nothing left to move: the caller must not wait for ever.
      if (callback) callback();
      co_return;
    }
  }
  engine::Log::Info(TimeSpanText(engine::Time::UnscaledTimeSinceStart() - started));
  if (callback) callback();
}

}  // namespace

engine::Routine CameraSmoothZoom::MoveToPositionAndZoom(engine::Component& owner, engine::Vector3 position,
                                                        float zoomValue, float timeInSec,
                                                        std::function<void()> callback) {
  return Glide(owner.GetCancellationTokenOnDestroy(), position, zoomValue, timeInSec, std::move(callback));
}

engine::Routine CameraSmoothZoom::Reset(engine::Component& owner, float zoomValue, float timeInSec,
                                        std::function<void()> callback) {
  return MoveToPositionAndZoom(owner, {0, 0, 0}, zoomValue, timeInSec, std::move(callback));
}
