/*
 * Plays ad network A on desktop without fetching anything: a load or show is answered by a task
 * queued with RunOnMainThreadLater. ad_stand_in says whether the answer is a failure; a success
 * puts a box into AdPlaceholders for the overlay to draw. An ad object holds its box's id in
 * _placeholder, where 0 means nothing on screen, and its destructor takes the box down. Tasks for
 * an existing ad hold it weakly, so a pending answer does not keep it alive.
 */
#include "engine/log/trace.hpp"
#include "engine/platform/ad_network_a.hpp"
#include "engine/platform/detail/ad_stand_in.hpp"
#include "engine/platform/detail/main_thread.hpp"
#include "engine/platform/platform_settings.hpp"

namespace engine {
namespace {

constexpr const char* kNetwork = "A";

// A function-local static is built on first use, so it is ready even for a caller running during
// static initialisation.
std::vector<std::string>& TestDevices() {
  static std::vector<std::string> ids;
  return ids;
}

AdPlaceholder BannerPlaceholder(BannerSize size, AdEdge edge) {
  switch (size) {
    case BannerSize::MediumRectangle:
      return {kNetwork, AdKind::Banner, edge, 300, 250};
    case BannerSize::SmartBanner:
      return {kNetwork, AdKind::Banner, edge, 0, 50};  // 0: full width
    case BannerSize::Banner:
      break;
  }
  return {kNetwork, AdKind::Banner, edge, 320, 50};
}

}  // namespace

void AdNetworkA::Initialize(std::function<void()> onComplete) {
  ad_stand_in::Trace(kNetwork, "initialize");
  RunOnMainThreadLater(PlatformSettings::Ads().latencyMs, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void AdNetworkA::SetTestDeviceIds(std::vector<std::string> ids) {
  // The count is read before the next line moves the list away.
  ad_stand_in::Trace(kNetwork, "test_devices", {{"count", ids.size()}});
  TestDevices() = std::move(ids);
}

const std::vector<std::string>& AdNetworkA::TestDeviceIds() { return TestDevices(); }

BannerView::BannerView(std::string unitId, BannerSize size, AdEdge edge)
    : _unitId(std::move(unitId)), _size(size), _edge(edge) {}

BannerView::~BannerView() { AdPlaceholders::Remove(_placeholder); }

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, BannerSize size, AdEdge edge) {
  // std::make_shared cannot reach the private constructor. The view has to be owned by a
  // shared_ptr, or weak_from_this in Load would give an empty pointer and the answer would be
  // dropped.
  return std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, edge));
}

// A Hide made before the answer holds: Refresh then adds no box, though OnLoaded is still raised.
// A repeated load that fails leaves _loaded and the box as they were.
void BannerView::Load() {
  if (_destroyed) return;
  ad_stand_in::Trace(kNetwork, "banner_load", {{"unit", _unitId}});
  // The answer is dropped when the view is gone or destroyed by then.
  RunOnMainThreadLater(PlatformSettings::Ads().latencyMs, [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self || self->_destroyed) return;
    if (auto failure = ad_stand_in::LoadFailure()) {
      ad_stand_in::Trace(kNetwork, "banner_failed", {{"error", *failure}});
      self->OnFailed.Invoke(AdError{*failure});
      return;
    }
    // Flag and box are settled before the handlers run, so one that asks IsShowing or calls Hide
    // meets the finished state.
    self->_loaded = true;
    self->Refresh();
    ad_stand_in::Trace(kNetwork, "banner_loaded");
    self->OnLoaded.Invoke();
  });
}

void BannerView::Show() {
  if (_destroyed) return;
  ad_stand_in::Trace(kNetwork, "banner_show");
  _hidden = false;
  Refresh();
}

void BannerView::Hide() {
  if (_destroyed) return;
  if (!_hidden) ad_stand_in::Trace(kNetwork, "banner_hide");
  _hidden = true;
  Refresh();
}

void BannerView::Destroy() {
  if (_destroyed) return;
  ad_stand_in::Trace(kNetwork, "banner_destroy");
  _destroyed = true;
  Refresh();
}

// Brings the screen in line with the three flags; callers change a flag first, then call this.
// Repeating it is harmless: with a box already up, a second Show adds no other, which would lose
// the first id.
void BannerView::Refresh() {
  const bool visible = _loaded && !_hidden && !_destroyed;
  if (visible && _placeholder == 0) _placeholder = AdPlaceholders::Add(BannerPlaceholder(_size, _edge));
  if (!visible && _placeholder != 0) {
    AdPlaceholders::Remove(_placeholder);
    _placeholder = 0;
  }
}

void InterstitialAd::Load(std::string unitId, LoadCompletion completion) {
  ad_stand_in::Trace(kNetwork, "interstitial_load", {{"unit", unitId}});
  RunOnMainThreadLater(PlatformSettings::Ads().latencyMs,
                       [unitId = std::move(unitId), completion = std::move(completion)] {
                         if (auto failure = ad_stand_in::LoadFailure()) {
                           ad_stand_in::Trace(kNetwork, "interstitial_failed", {{"error", *failure}});
                           if (completion) completion(nullptr, AdError{*failure});
                           return;
                         }
                         ad_stand_in::Trace(kNetwork, "interstitial_loaded");
                         // The completion gets the only reference to the ad: unless it keeps the
                         // pointer, the ad is gone once the call returns.
                         if (completion)
                           completion(std::shared_ptr<InterstitialAd>(new InterstitialAd(unitId)), std::nullopt);
                       });
}

InterstitialAd::~InterstitialAd() { AdPlaceholders::Remove(_placeholder); }

bool InterstitialAd::CanShowAd() const { return !_shown && !_destroyed; }

std::string InterstitialAd::ResponseInfo() const { return "desktop stand-in, unit " + _unitId; }

// The outcome is decided now but reported by the queued task. _shown is set even when the attempt
// fails, so each ad gets one try: after a ShowFailure, CanShowAd is false and the next Show
// reports that the ad was shown already.
void InterstitialAd::Show() {
  ad_stand_in::Trace(kNetwork, "interstitial_show");
  std::optional<std::string> failure;
  if (!CanShowAd())
    failure = _destroyed ? "The ad was destroyed." : "The ad was shown already.";
  else
    failure = ad_stand_in::ShowFailure();
  _shown = true;
  RunOnMainThreadLater(0, [weak = weak_from_this(), failure] {
    auto self = weak.lock();
    if (!self) return;
    if (failure) {
      ad_stand_in::Trace(kNetwork, "interstitial_show_failed", {{"error", *failure}});
      self->OnFailedToShow.Invoke(AdError{*failure});
      return;
    }
    if (self->_destroyed) return;  // destroyed before it opened: it never does
    self->_placeholder = AdPlaceholders::Add({kNetwork, AdKind::Interstitial, AdEdge::Top, 0, 0});
    ad_stand_in::Trace(kNetwork, "interstitial_opened");
    self->OnOpened.Invoke();
    RunOnMainThreadLater(PlatformSettings::Ads().showMs, [weak] {
      if (auto ad = weak.lock()) ad->Close();
    });
  });
}

void InterstitialAd::Close() {
  // Destroy may have taken the box down while the timer ran, for example from an OnOpened handler;
  // the id is then 0 and OnClosed stays silent.
  if (_placeholder == 0) return;
  AdPlaceholders::Remove(_placeholder);
  _placeholder = 0;
  ad_stand_in::Trace(kNetwork, "interstitial_closed");
  OnClosed.Invoke();
}

void InterstitialAd::Destroy() {
  if (_destroyed) return;
  ad_stand_in::Trace(kNetwork, "interstitial_destroy");
  _destroyed = true;
  // A destroyed ad leaves the screen without raising its closed event.
  AdPlaceholders::Remove(_placeholder);
  _placeholder = 0;
}

}  // namespace engine
