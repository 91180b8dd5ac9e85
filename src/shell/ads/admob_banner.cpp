/*
 * Loads one banner view at a time and keeps its visibility in step with the config's rule.
 * RequestBanner counts the try, replaces the view and starts loading; a failure calls it again, a
 * success clears the count and applies the rule. UpdateBannerVisibility can run every frame
 * because _isVisible holds back repeated Show calls.
 */
#include "src/shell/ads/admob_banner.hpp"

#include "engine/log/log.hpp"
#include "src/shell/ads/admob_interstital.hpp"

namespace {

constexpr std::int32_t kMaxLoadTries = 3;

engine::BannerSize SizeOf(BannerSizeEnum size) {
  switch (size) {
    case BannerSizeEnum::SmartBanner:
      return engine::BannerSize::SmartBanner;
    case BannerSizeEnum::MediumRectangle:
      return engine::BannerSize::MediumRectangle;
    case BannerSizeEnum::Banner:
      break;
  }
  return engine::BannerSize::Banner;
}

}  // namespace

void AdmobBanner::RequestBanner() {
  if (!_config.Enabled()) return;
  // Counted before the test: tries 1 to 3 load, the fourth call returns here. Only a successful
  // load sets the count back.
  if (++_loadTries > kMaxLoadTries) return;
  // A retry replaces the failed view; it must not stay behind on screen or in memory.
  if (_bannerView) _bannerView->Destroy();
  _bannerView = engine::BannerView::Create(_config.AndroidBannerUnitId, SizeOf(_config.BannerSize),
                                           _config.PositionTop ? engine::AdEdge::Top : engine::AdEdge::Bottom);
  // The listeners are attached before Load, so an immediate result still reaches them.
  _bannerView->OnLoaded.AddListener(engine::BindAlive(*this, &AdmobBanner::HandleOnAdLoaded));
  _bannerView->OnFailed.AddListener(engine::BindAlive(*this, &AdmobBanner::HandleOnAdFailedToLoad));
  _bannerView->Load();
}

void AdmobBanner::HandleOnAdLoaded() {
  engine::Log::Info("HandleAdLoaded event received");
  UpdateBannerVisibility(std::nullopt);
  _loadTries = 0;
}

void AdmobBanner::HandleOnAdFailedToLoad(const engine::AdError& error) {
  engine::Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
  RequestBanner();
}

void AdmobBanner::UpdateBannerVisibility(const std::optional<std::string>& sceneName) {
  if (sceneName) _sceneName = sceneName;
  try {
    if (!_config.ShouldShowBanner(_sceneName.value_or(std::string())) || AdmobInterstital::IsOpened) {
      Hide();
      return;
    }
    if (_isVisible) return;
    if (_bannerView) _bannerView->Show();
    _isVisible = true;
  } catch (const std::exception&) {
    // An exception while deciding or showing counts as a no, so the banner goes away.
    Hide();
  }
}

void AdmobBanner::Hide() {
  if (_bannerView) _bannerView->Hide();
  _isVisible = false;
}

void AdmobBanner::Cleanup() {
  if (_bannerView) _bannerView->Destroy();
}
