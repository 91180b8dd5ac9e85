/*
 * Acts out the store's review in two steps, a request that yields a ReviewInfo and a launch that
 * takes it. Both fix their outcome when called and deliver it after the configured latency,
 * tracing the result before the completion runs.
 */
#include "engine/log/trace.hpp"
#include "engine/platform/detail/main_thread.hpp"
#include "engine/platform/platform_settings.hpp"
#include "engine/platform/review.hpp"

namespace engine {

const char* ToString(ReviewErrorCode code) {
  // Without a default, compilers can warn about an enumerator left out; a value outside the enum
  // ends up as ErrorUnknown.
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::StoreNotFound:
      return "StoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
    case ReviewErrorCode::ErrorUnknown:
      break;
  }
  return "ErrorUnknown";
}

void Review::RequestReviewInfo(std::function<void(ReviewErrorCode, std::shared_ptr<ReviewInfo>)> completion) {
  Trace::Emit("review", {{"action", "request"}});
  const auto& behaviour = PlatformSettings::Review();
  // The fail flag is copied, so settings changed during the wait do not alter this answer.
  RunOnMainThreadLater(behaviour.latencyMs, [fail = behaviour.fail, completion = std::move(completion)] {
    const auto code = fail ? ReviewErrorCode::ErrorRequestingFlow : ReviewErrorCode::NoError;
    Trace::Emit("review", {{"action", "request_done"}, {"code", ToString(code)}});
    if (completion) completion(code, fail ? nullptr : std::make_shared<ReviewInfo>());
  });
}

void Review::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, std::function<void(ReviewErrorCode)> completion) {
  Trace::Emit("review", {{"action", "launch"}});
  const auto& behaviour = PlatformSettings::Review();
  // A null info fails the launch whatever the settings say, and that failure too arrives after the
  // latency.
  const auto code = !info ? ReviewErrorCode::ErrorLaunchingFlow
                          : (behaviour.fail ? ReviewErrorCode::ErrorLaunchingFlow : ReviewErrorCode::NoError);
  RunOnMainThreadLater(behaviour.latencyMs, [code, completion = std::move(completion)] {
    Trace::Emit("review", {{"action", "launch_done"}, {"code", ToString(code)}});
    if (completion) completion(code);
  });
}

}  // namespace engine
