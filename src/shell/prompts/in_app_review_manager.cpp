#include "src/shell/prompts/in_app_review_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace {

constexpr auto kRefreshAfter = std::chrono::minutes(2);

}  // namespace

void InAppReviewManager::ResetClassState() {
  instance = {};
  _playReviewInfo.reset();
  _initDate.reset();
  _updateRequested = false;
}

void InAppReviewManager::Awake() {
  if (instance) {
    engine::Destroy(gameObject());
  } else {
    instance = engine::Ref<InAppReviewManager>::FromRaw(this);
    engine::DontDestroyOnLoad(gameObject());
  }
  if (!_initDate && !_updateRequested) RequestInAppReview();
}

void InAppReviewManager::OnDestroy() {
  if (instance.Lock().get() == this) instance = {};
}

// Every frame, on the registered manager only, so a copy being removed asks nothing.
void InAppReviewManager::Update() {
  if (instance.Lock().get() != this) return;
  if (!_updateRequested && _initDate && *_initDate + kRefreshAfter < engine::Time::Now()) RequestInAppReview();
}

// The completions touch only the process's review state, never this object: the store may
// answer after a copy of the manager has gone.
void InAppReviewManager::RequestInAppReview() {
  _updateRequested = true;
  engine::Log::Info("InAppReview requested");
  engine::Review::RequestReviewInfo(&InAppReviewManager::OnRequestCompleted);
}

void InAppReviewManager::OnRequestCompleted(engine::ReviewErrorCode code, std::shared_ptr<engine::ReviewInfo> info) {
  _updateRequested = false;
  if (code != engine::ReviewErrorCode::NoError) {
    engine::Log::Error(std::string("InAppReview init: ") + engine::ToString(code));
    _playReviewInfo.reset();
    _initDate.reset();
    return;
  }
  engine::Log::Info(std::string("InAppReview init: ") + engine::ToString(code));
  _playReviewInfo = std::move(info);
  _initDate = engine::Time::Now();
}

void InAppReviewManager::LaunchInAppReview() {
  if (!_initDate) return;
  auto info = std::move(_playReviewInfo);
  // Used up by this launch: a second one must wait for new information, not go out without.
  _playReviewInfo.reset();
  _initDate.reset();
  engine::Review::LaunchReviewFlow(std::move(info), &InAppReviewManager::OnLaunchCompleted);
}

void InAppReviewManager::OnLaunchCompleted(engine::ReviewErrorCode code) {
  if (code != engine::ReviewErrorCode::NoError)
    engine::Log::Error(std::string("InAppReview launch: ") + engine::ToString(code));
  else
    engine::Log::Info(std::string("InAppReview launch: ") + engine::ToString(code));
  _playReviewInfo.reset();
}

namespace {
const engine::ComponentRegistration<InAppReviewManager> registration("InAppReviewManager");
}  // namespace
