/*
 * Answers ad network B's calls on desktop from one shared state. Initialize, Load and Show queue
 * their outcome through Later, while the banner calls act at once. Loading puts a placement's id
 * into a set; showing takes it out, puts a box into AdPlaceholders and removes it when the show
 * time is over. Listeners are locked only when there is something to report, and the state changes
 * whether or not they are still there.
 */
#include <set>

#include "engine/platform/ad_network_b.hpp"
#include "engine/platform/ad_placeholders.hpp"
#include "engine/platform/detail/ad_stand_in.hpp"
#include "engine/platform/detail/main_thread.hpp"
#include "engine/platform/platform_settings.hpp"

namespace engine {
namespace {

constexpr const char* kNetwork = "B";

// A default-constructed value is the state before initialisation, which Reset relies on. Show sets
// `showing` at once but the box id follows in its task, so `showing` can be true while
// interstitialPlaceholder is still 0.
struct NetworkB {
  bool initialized = false;
  std::set<std::string> loaded;  // placements ready to show
  bool showing = false;          // an interstitial is on screen
  AdNetworkBBannerPosition bannerPosition = AdNetworkBBannerPosition::BottomCenter;
  int bannerPlaceholder = 0;
  int interstitialPlaceholder = 0;
  // Answers still on their way belong to the run that asked; Reset starts a new one.
  int generation = 0;
};

// No lock guards this: the queued tasks change it on the main thread, so callers have to be there
// too.
NetworkB& State() {
  static NetworkB state;
  return state;
}

// Runs `work` later unless the network was reset meanwhile.
template <class Work>
void Later(int delayMs, Work work) {
  // The generation is copied when the task is queued and compared when it runs: queued at 3, it is
  // skipped once a Reset has made it 4.
  RunOnMainThreadLater(delayMs, [generation = State().generation, work = std::move(work)]() mutable {
    if (generation == State().generation) work();
  });
}

}  // namespace

// Unknown shares the last return with values outside the enum. With no default label, compilers
// can warn about an enumerator left out.
const char* ToString(AdNetworkBInitError error) {
  switch (error) {
    case AdNetworkBInitError::InternalError:
      return "INTERNAL_ERROR";
    case AdNetworkBInitError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdNetworkBInitError::Unknown:
      break;
  }
  return "UNKNOWN";
}

const char* ToString(AdNetworkBLoadError error) {
  switch (error) {
    case AdNetworkBLoadError::InitializeFailed:
      return "INITIALIZE_FAILED";
    case AdNetworkBLoadError::InternalError:
      return "INTERNAL_ERROR";
    case AdNetworkBLoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdNetworkBLoadError::NoFill:
      return "NO_FILL";
    case AdNetworkBLoadError::Timeout:
      return "TIMEOUT";
    case AdNetworkBLoadError::Unknown:
      break;
  }
  return "UNKNOWN";
}

// This enum has no Unknown, so the last return serves only values outside it.
const char* ToString(AdNetworkBShowError error) {
  switch (error) {
    case AdNetworkBShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case AdNetworkBShowError::NotReady:
      return "NOT_READY";
    case AdNetworkBShowError::InternalError:
      return "INTERNAL_ERROR";
    case AdNetworkBShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case AdNetworkBShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
  }
  return "UNKNOWN";
}

// An empty game id is tested before the `fail` setting, so it gives InvalidArgument even when both
// apply. A failure leaves `initialized` as it was and does not undo an earlier success.
void AdNetworkB::Initialize(const std::string& gameId, bool testMode, std::weak_ptr<AdNetworkBInitListener> listener) {
  ad_stand_in::Trace(kNetwork, "initialize", {{"test_mode", testMode}});
  Later(PlatformSettings::Ads().latencyMs, [gameId, listener] {
    auto l = listener.lock();
    if (gameId.empty()) {
      if (l) l->OnInitializationFailed(AdNetworkBInitError::InvalidArgument, "No game id (desktop stand-in)");
      return;
    }
    if (PlatformSettings::Ads().fail) {
      if (l) l->OnInitializationFailed(AdNetworkBInitError::InternalError, "Internal error (desktop stand-in)");
      return;
    }
    State().initialized = true;
    if (l) l->OnInitializationComplete();
  });
}

bool AdNetworkB::IsInitialized() { return State().initialized; }

void AdNetworkB::Load(const std::string& placementId, std::weak_ptr<AdNetworkBLoadListener> listener) {
  ad_stand_in::Trace(kNetwork, "load", {{"placement", placementId}});
  Later(PlatformSettings::Ads().latencyMs, [placementId, listener] {
    auto l = listener.lock();
    // Tested when the answer is due, not when Load is called, so an Initialize still pending at
    // the call counts if it has finished by now.
    if (!State().initialized) {
      if (l) l->OnAdFailedToLoad(placementId, AdNetworkBLoadError::InitializeFailed, "Not initialized");
      return;
    }
    if (auto failure = ad_stand_in::LoadFailure()) {
      // LoadFailure gives only a text, so the error code is worked out from the setting.
      const auto error =
          PlatformSettings::Ads().fail ? AdNetworkBLoadError::InternalError : AdNetworkBLoadError::NoFill;
      ad_stand_in::Trace(kNetwork, "load_failed", {{"placement", placementId}, {"error", *failure}});
      if (l) l->OnAdFailedToLoad(placementId, error, *failure);
      return;
    }
    // Recorded before the listener hears of it, so OnAdLoaded can call Show straight away. Loading
    // the same id twice leaves one entry, good for one Show.
    State().loaded.insert(placementId);
    ad_stand_in::Trace(kNetwork, "loaded", {{"placement", placementId}});
    if (l) l->OnAdLoaded(placementId);
  });
}

// The first test that fails names the error. The placement is spent even then: showing a loaded
// one while another ad is up gives AlreadyShowing, and it must be loaded again.
void AdNetworkB::Show(const std::string& placementId, std::weak_ptr<AdNetworkBShowListener> listener) {
  ad_stand_in::Trace(kNetwork, "show", {{"placement", placementId}});
  auto& s = State();
  std::optional<std::pair<AdNetworkBShowError, std::string>> failure;
  if (!s.initialized)
    failure = {{AdNetworkBShowError::NotInitialized, "Not initialized"}};
  else if (s.showing)
    failure = {{AdNetworkBShowError::AlreadyShowing, "An ad is showing"}};
  else if (!s.loaded.contains(placementId))
    failure = {{AdNetworkBShowError::NotReady, "Placement not loaded"}};
  else if (auto showFailure = ad_stand_in::ShowFailure())
    failure = {{AdNetworkBShowError::InternalError, *showFailure}};
  // A placement is used up by the attempt, as with the real network.
  s.loaded.erase(placementId);
  // Set now, not in the task, so a second Show in the same frame is refused instead of overwriting
  // the first ad's box id.
  if (!failure) s.showing = true;
  Later(0, [placementId, listener, failure] {
    auto l = listener.lock();
    if (failure) {
      ad_stand_in::Trace(kNetwork, "show_failed", {{"placement", placementId}, {"error", failure->second}});
      if (l) l->OnShowFailure(placementId, failure->first, failure->second);
      return;
    }
    State().interstitialPlaceholder = AdPlaceholders::Add({kNetwork, AdKind::Interstitial, AdEdge::Top, 0, 0});
    ad_stand_in::Trace(kNetwork, "show_start", {{"placement", placementId}});
    if (l) l->OnShowStart(placementId);
    Later(PlatformSettings::Ads().showMs, [placementId, listener] {
      auto& state = State();
      AdPlaceholders::Remove(state.interstitialPlaceholder);
      state.interstitialPlaceholder = 0;
      state.showing = false;
      ad_stand_in::Trace(kNetwork, "show_complete", {{"placement", placementId}});
      // The state is cleared by now, so the handler can show another loaded placement at once.
      if (auto done = listener.lock()) done->OnShowComplete(placementId, AdNetworkBShowCompletion::Completed);
    });
  });
}

// Worked out afresh at each call, so the answer can change with the settings.
bool AdNetworkB::BannerIsLoaded() { return State().initialized && !ad_stand_in::LoadFailure(); }

void AdNetworkB::SetBannerPosition(AdNetworkBBannerPosition position) { State().bannerPosition = position; }

// The old box goes first, so a banner that is not loaded leaves nothing on screen. A changed
// position takes effect here: SetBannerPosition does not move a banner already up.
void AdNetworkB::ShowBanner(const std::string& placementId) {
  ad_stand_in::Trace(kNetwork, "banner_show", {{"placement", placementId}});
  auto& s = State();
  AdPlaceholders::Remove(s.bannerPlaceholder);
  s.bannerPlaceholder = 0;
  if (!BannerIsLoaded()) return;
  const auto edge = s.bannerPosition == AdNetworkBBannerPosition::TopCenter ? AdEdge::Top : AdEdge::Bottom;
  s.bannerPlaceholder = AdPlaceholders::Add({kNetwork, AdKind::Banner, edge, 320, 50});
}

void AdNetworkB::HideBanner() {
  auto& s = State();
  if (s.bannerPlaceholder != 0) ad_stand_in::Trace(kNetwork, "banner_hide");
  AdPlaceholders::Remove(s.bannerPlaceholder);
  s.bannerPlaceholder = 0;
}

bool AdNetworkB::BannerIsShowing() { return State().bannerPlaceholder != 0; }

void AdNetworkB::Reset() {
  auto& s = State();
  // The boxes go before the state is replaced, since their ids are lost with it. The generation is
  // carried on, not restarted: back at 0, it would match tasks queued in the first run.
  AdPlaceholders::Remove(s.bannerPlaceholder);
  AdPlaceholders::Remove(s.interstitialPlaceholder);
  const int generation = s.generation + 1;
  s = NetworkB{};
  s.generation = generation;
}

}  // namespace engine
