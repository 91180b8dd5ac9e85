// Every stand-in's failure path answers on the main thread, in a frame after the call.
#include <functional>
#include <memory>
#include <thread>

#include "engine/platform/ad_network_a.hpp"
#include "engine/platform/ad_network_b.hpp"
#include "engine/platform/remote_config.hpp"
#include "engine/platform/review.hpp"
#include "platform_fixture.hpp"

namespace engine {
namespace {

// Where and when a failure arrived.
struct Arrival {
  bool arrived = false;
  std::int64_t frame = -1;
  // A default id belongs to no running thread, so it cannot pass for the main thread.
  std::thread::id thread;
  // Called from inside a failure callback, so it notes the frame and the thread that the callback
  // itself runs on.
  void Mark() {
    arrived = true;
    frame = Time::FrameCount();
    thread = std::this_thread::get_id();
  }
};

// One object serves as listener for initialising, loading and showing, and a failure at any of
// these stages marks the same arrival. Of the success callbacks only initialisation does anything,
// because the load and show cases continue from there.
struct BListener : AdNetworkBInitListener, AdNetworkBLoadListener, AdNetworkBShowListener {
  std::function<void()> onInitialized;
  // Not owned. It has to be set before the listener is handed to the network, since the failure
  // callbacks mark it directly.
  Arrival* failure = nullptr;
  AdNetworkBLoadError loadError = AdNetworkBLoadError::Unknown;
  void OnInitializationComplete() override {
    if (onInitialized) onInitialized();
  }
  void OnInitializationFailed(AdNetworkBInitError, const std::string&) override { failure->Mark(); }
  void OnAdLoaded(const std::string&) override {}
  void OnAdFailedToLoad(const std::string&, AdNetworkBLoadError error, const std::string&) override {
    loadError = error;
    failure->Mark();
  }
  void OnShowFailure(const std::string&, AdNetworkBShowError, const std::string&) override { failure->Mark(); }
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string&, AdNetworkBShowCompletion) override {}
};

// One row of the table at the end. Only the ad behaviour differs by row: the test makes remote
// config and review fail for all of them, so their rows pass a default AdBehaviour.
struct FailureCase {
  const char* name;
  AdBehaviour ads;
  // Starts the call whose failure marks `arrival`; may keep objects alive in `keep`.
  std::function<void(Arrival& arrival, std::vector<std::shared_ptr<void>>& keep)> start;
};

class StandInFailureTest : public PlatformTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StandInFailureTest, FailureArrivesOnTheMainThreadInALaterFrame) {
  const auto& c = GetParam();
  PlatformSettings::SetAds(c.ads);
  PlatformSettings::SetRemoteConfig({.latencyMs = 100, .fail = true});
  PlatformSettings::SetReview({.fail = true, .latencyMs = 100});
  RunFrames(1);
  Arrival arrival;
  // Declared after the arrival and therefore destroyed before it, so the kept objects, whose
  // callbacks refer to the arrival, go first.
  std::vector<std::shared_ptr<void>> keep;
  const auto callFrame = Time::FrameCount();
  c.start(arrival, keep);
  // No frame has run since the call, so a mark at this point could only come from within the call.
  EXPECT_FALSE(arrival.arrived) << "answered inside the call";
  ASSERT_TRUE(RunUntil([&] { return arrival.arrived; })) << c.name;
  EXPECT_GT(arrival.frame, callFrame);
  // The test body runs on the main thread, so its own id is the one to expect.
  EXPECT_EQ(arrival.thread, std::this_thread::get_id());
}

// This and LoadFails differ only in the flag they set. Both are run because each has to reach the
// failure callback.
AdBehaviour NoFill() { return {.fill = false, .latencyMs = 100}; }
AdBehaviour LoadFails() { return {.fail = true, .latencyMs = 100}; }
// Loading is left to succeed, as a show can only be tried once there is an ad.
AdBehaviour ShowFails() { return {.showFail = true, .latencyMs = 100, .showMs = 500}; }

void BannerA(Arrival& arrival, std::vector<std::shared_ptr<void>>& keep) {
  auto banner = BannerView::Create("unit", BannerSize::Banner, AdEdge::Bottom);
  banner->OnFailed.AddListener([&arrival](const AdError&) { arrival.Mark(); });
  banner->Load();
  // Without this the banner would be gone when the function returns, and its answer would be
  // dropped instead of raising OnFailed.
  keep.push_back(banner);
}

void InterstitialALoad(Arrival& arrival, std::vector<std::shared_ptr<void>>&) {
  InterstitialAd::Load("unit", [&arrival](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
    // Both halves of the answer must agree: no ad and an error. Otherwise nothing is marked and
    // the wait in the test runs out.
    if (!ad && error) arrival.Mark();
  });
}

void InterstitialAShow(Arrival& arrival, std::vector<std::shared_ptr<void>>& keep) {
  // The callback runs frames after this function has returned. Its references stay valid because
  // they lead to locals of the test, which is still waiting.
  InterstitialAd::Load("unit", [&arrival, &keep](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
    // Leaves only this callback when there is no ad. The failure is recorded and the arrival stays
    // unmarked.
    ASSERT_TRUE(ad);
    ad->OnFailedToShow.AddListener([&arrival](const AdError&) { arrival.Mark(); });
    ad->OnOpened.AddListener([] { ADD_FAILURE() << "opened although showing fails"; });
    ad->Show();
    // The answer to Show comes in a later frame, so the ad has to outlive this callback.
    keep.push_back(ad);
  });
}

// Network B: initialise first (with a working network), then break it for the call under test.
void InNetworkB(Arrival& arrival, std::vector<std::shared_ptr<void>>& keep,
                std::function<void(const std::shared_ptr<BListener>&)> call) {
  auto listener = std::make_shared<BListener>();
  listener->failure = &arrival;
  // Taken before the settings are replaced below: this is the behaviour the case asked for, needed
  // again once initialisation is done.
  const AdBehaviour wanted = PlatformSettings::Ads();
  // The listener stores this function, so a shared pointer in it would make the listener own
  // itself and keep it from being freed. The weak one still locks when called, because the test's
  // list holds the listener.
  listener->onInitialized = [weak = std::weak_ptr<BListener>(listener), wanted, call] {
    PlatformSettings::SetAds(wanted);
    call(weak.lock());
  };
  // Must come before Initialize. With the case's own behaviour still set, a failing network could
  // fail here and the call under test would not be reached.
  PlatformSettings::SetAds({.latencyMs = 100});
  AdNetworkB::Initialize("game", false, listener);
  keep.push_back(listener);
}

// The function at the end names each test after its case, so the names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Services, StandInFailureTest,
                         ::testing::Values(FailureCase{"BannerANoFill", NoFill(), BannerA},
                                           FailureCase{"BannerALoadFails", LoadFails(), BannerA},
                                           FailureCase{"InterstitialALoadFails", LoadFails(), InterstitialALoad},
                                           FailureCase{"InterstitialANoFill", NoFill(), InterstitialALoad},
                                           FailureCase{"InterstitialAShowFails", ShowFails(), InterstitialAShow},
                                           FailureCase{"NetworkBInitFails", LoadFails(),
                                                       [](Arrival& arrival, std::vector<std::shared_ptr<void>>& keep) {
                                                         auto listener = std::make_shared<BListener>();
                                                         listener->failure = &arrival;
                                                         // Called directly and not through InNetworkB,
                                                         // because here initialisation itself has to fail and
                                                         // the failing behaviour must stay in force.
                                                         AdNetworkB::Initialize("game", false, listener);
                                                         keep.push_back(listener);
                                                       }},
                                           FailureCase{"NetworkBLoadNoFill", NoFill(),
                                                       [](Arrival& arrival, std::vector<std::shared_ptr<void>>& keep) {
                                                         InNetworkB(arrival, keep, [](const auto& l) {
                                                           // Runs inside the initialisation callback, after the
                                                           // no-fill behaviour has been put back.
                                                           AdNetworkB::Load("Interstitial", l);
                                                         });
                                                       }},
                                           FailureCase{"NetworkBShowNotLoaded", AdBehaviour{.latencyMs = 100},
                                                       [](Arrival& arrival, std::vector<std::shared_ptr<void>>& keep) {
                                                         InNetworkB(arrival, keep, [](const auto& l) {
                                                           // The network works normally in this case. Showing
                                                           // fails because nothing was loaded first.
                                                           AdNetworkB::Show("Interstitial", l);
                                                         });
                                                       }},
                                           FailureCase{"RemoteConfigFetchFails", AdBehaviour{},
                                                       [](Arrival& arrival, std::vector<std::shared_ptr<void>>&) {
                                                         RemoteConfig::Fetch(0, [&arrival](FetchOutcome outcome) {
                                                           // A completed fetch leaves the arrival unmarked, so
                                                           // it fails the test by running out the wait.
                                                           if (outcome == FetchOutcome::Faulted) arrival.Mark();
                                                         });
                                                       }},
                                           FailureCase{"ReviewRequestFails", AdBehaviour{},
                                                       [](Arrival& arrival, std::vector<std::shared_ptr<void>>&) {
                                                         Review::RequestReviewInfo(
                                                             [&arrival](ReviewErrorCode code,
                                                                        std::shared_ptr<ReviewInfo> info) {
                                                               // The request has to report an error code and hand
                                                               // over no info. One without the other does not
                                                               // count.
                                                               if (code != ReviewErrorCode::NoError && !info)
                                                                 arrival.Mark();
                                                             });
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
