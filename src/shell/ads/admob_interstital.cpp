/*
 * Keeps one interstitial loaded ahead of need. RequestAd starts a load whose callback stores the
 * ad and attaches its events; ShowAd presents it when the config, the rule and the ad itself
 * allow, and the close or failure event requests the next. IsOpened is static because the banner
 * reads it to stay hidden meanwhile.
 */
#include "src/shell/ads/admob_interstital.hpp"

#include <chrono>

#include "engine/log/log.hpp"
#include "engine/time/time.hpp"
#include "src/core/settings/global_settings.hpp"

namespace {
constexpr std::int32_t kMaxLoadTries = 3;
}  // namespace

void AdmobInterstital::RequestAd() {
  if (!_config.Enabled()) return;
  if (++_loadTries > kMaxLoadTries) return;
  if (_interstitalAd) _interstitalAd->Destroy();
  _interstitalAd.reset();
  // The answer may come after this object is gone: the weak reference neither keeps it alive nor
  // lets the callback touch it.
  const std::weak_ptr<AdmobInterstital> self = weak_from_this();
  engine::InterstitialAd::Load(_config.AndroidInterstitalUnitId, [self](std::shared_ptr<engine::InterstitialAd> ad,
                                                                        std::optional<engine::AdError> error) {
    const auto interstitial = self.lock();
    if (!interstitial) return;
    // An ad that comes with an error counts as failed; with neither ad nor error, the message is
    // "no ad".
    if (!ad || error)
      interstitial->HandleOnAdFailedToLoad(error.value_or(engine::AdError{"no ad"}));
    else
      interstitial->HandleOnAdLoaded(ad);
  });
  engine::Log::Info("Interstital ad load requested");
}

void AdmobInterstital::HandleOnAdLoaded(const std::shared_ptr<engine::InterstitialAd>& ad) {
  engine::Log::Info("Interstital: HandleAdLoaded event received");
  engine::Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
  _interstitalAd = ad;
  _loadTries = 0;
  ad->OnOpened.AddListener(engine::BindAlive(*this, &AdmobInterstital::HandleOnAdOpened));
  ad->OnClosed.AddListener(engine::BindAlive(*this, &AdmobInterstital::HandleOnAdClosed));
  // A failed show takes the load failure's path; the count was just cleared, so its replacement
  // gets three tries.
  ad->OnFailedToShow.AddListener(engine::BindAlive(*this, &AdmobInterstital::HandleOnAdFailedToLoad));
}

void AdmobInterstital::HandleOnAdFailedToLoad(const engine::AdError& error) {
  IsOpened = false;
  engine::Log::Error("Interstital: HandleFailedToReceiveAd event received with message: " + error.message);
  RequestAd();
  // Listeners hear false for failed loads too, even when RequestAd has no tries left.
  AdClosedOrFailed.Invoke(false);
}

void AdmobInterstital::HandleOnAdOpened() {
  IsOpened = true;
  engine::Log::Info("Interstital: HandleAdOpened event received");
  // Taken at opening, so a request that opens nothing leaves the date alone.
  GlobalSettings::InterstitialLastShowDate = engine::Time::Now();
}

void AdmobInterstital::HandleOnAdClosed() {
  IsOpened = false;
  AdClosedOrFailed.Invoke(true);
  engine::Log::Info("HandleAdClosed event received");
  RequestAd();
}

bool AdmobInterstital::ShowAd() {
  if (!_config.Enabled()) {
    engine::Log::Info("Interstital ad show: disabled");
    return false;
  }
  if (!_config.ShouldShowInterstital()) {
    engine::Log::Info("Interstital ad show: should not show");
    return false;
  }
  if (!_interstitalAd || !_interstitalAd->CanShowAd()) {
    engine::Log::Info("Interstital ad show: ad not loaded");
    return false;
  }
  engine::Log::Info("Interstital ad show: should SHOW");
  _interstitalAd->Show();
  return true;
}

void AdmobInterstital::Cleanup() {
  IsOpened = false;
  if (_interstitalAd) _interstitalAd->Destroy();
  _interstitalAd.reset();
}
