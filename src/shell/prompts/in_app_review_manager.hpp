#pragma once
#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/review.hpp"

// Keeps fresh review information from the store (never older than about two minutes) so the
// review can launch the moment the quit panel opens. One per process, kept across scene loads.
class InAppReviewManager : public engine::Component {
 public:
  static engine::Ref<InAppReviewManager> Instance() { return instance; }

  void RequestInAppReview();
  void LaunchInAppReview();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static bool HasReviewInfo() { return _initDate.has_value(); }
  // A fresh process again (tests).
  static void ResetClassState();

 private:
  static void OnRequestCompleted(engine::ReviewErrorCode code, std::shared_ptr<engine::ReviewInfo> info);
  static void OnLaunchCompleted(engine::ReviewErrorCode code);

  static inline engine::Ref<InAppReviewManager> instance;
  static inline std::shared_ptr<engine::ReviewInfo> _playReviewInfo;
  static inline std::optional<std::chrono::system_clock::time_point> _initDate;
  static inline bool _updateRequested = false;
};
