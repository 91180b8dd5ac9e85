#pragma once
#include <functional>
#include <memory>

namespace engine {

// The store's in-app review. Completions run on the main thread in a later frame. The desktop
// form answers after PlatformSettings::Review().latencyMs, failing when the settings say so.
enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, ErrorUnknown };

const char* ToString(ReviewErrorCode code);

// What a launch needs; obtained by a request.
struct ReviewInfo {};

class Review {
 public:
  // `info` is null unless `code` is NoError.
  static void RequestReviewInfo(std::function<void(ReviewErrorCode code, std::shared_ptr<ReviewInfo> info)> completion);
  static void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, std::function<void(ReviewErrorCode code)> completion);
};

}  // namespace engine
