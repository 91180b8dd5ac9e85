/*
 * Checks that remote values take two steps to become readable: a fetch brings them in after the
 * latency, and an activation puts them to use. Callbacks fill optionals that the tests watch while
 * they run frames. Failed fetches and the dependency check are covered in the same way.
 */
#include "engine/platform/remote_config.hpp"

#include "platform_fixture.hpp"

namespace engine {
namespace {

class RemoteConfigTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The two values are what a successful fetch delivers. A test that sets the remote config
    // again replaces them.
    PlatformSettings::SetRemoteConfig({.values = {{"ShowBanner", "true"}, {"RunCount", "3"}}, .latencyMs = 500});
  }
};

TEST_F(RemoteConfigTest, ValuesArriveAfterTheLatencyAndServeOnceActivated) {
  RunFrames(1);
  std::optional<FetchOutcome> outcome;
  std::int64_t completedFrame = -1;
  const double startMs = Time::UnscaledTimeSinceStart() * 1000.0;
  const auto callFrame = Time::FrameCount();
  RemoteConfig::Fetch(0, [&](FetchOutcome o) {
    outcome = o;
    completedFrame = Time::FrameCount();
  });
  EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Pending);
  ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
  EXPECT_GT(completedFrame, callFrame);
  // The answer waits for a frame, so it may come later than 500 ms and only the lower bound is
  // checked. The small allowance covers rounding in the floating-point times.
  EXPECT_GE(Time::UnscaledTimeSinceStart() * 1000.0 - startMs, 500.0 - 1e-3);
  EXPECT_EQ(*outcome, FetchOutcome::Completed);
  EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_TRUE(RemoteConfig::Keys().empty()) << "fetched values wait for activation";

  std::optional<bool> activated;
  RemoteConfig::Activate([&](bool a) { activated = a; });
  ASSERT_TRUE(RunUntil([&] { return activated.has_value(); }));
  EXPECT_TRUE(*activated);
  // The keys come back in alphabetical order, not in the order they were configured.
  EXPECT_EQ(RemoteConfig::Keys(), (std::vector<std::string>{"RunCount", "ShowBanner"}));
  EXPECT_EQ(RemoteConfig::GetValue("ShowBanner"), "true");
  EXPECT_EQ(RemoteConfig::GetValue("Missing"), std::nullopt);

  // The same values again activate nothing new.
  activated.reset();
  // Both optionals are emptied first, as otherwise the waits below would end at once on the old
  // answers.
  outcome.reset();
  RemoteConfig::Fetch(0, [&](FetchOutcome o) { outcome = o; });
  ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
  RemoteConfig::Activate([&](bool a) { activated = a; });
  ASSERT_TRUE(RunUntil([&] { return activated.has_value(); }));
  EXPECT_FALSE(*activated);
}

TEST_F(RemoteConfigTest, FailureReasonsAreReported) {
  struct Case {
    const char* reason;
    FetchFailureReason expected;
  };
  for (const Case c : {Case{"error", FetchFailureReason::Error}, Case{"throttled", FetchFailureReason::Throttled}}) {
    // Replaces the whole configuration, so the values from SetUp are gone as well. The reason is
    // given as text and has to come back as the matching enum value.
    PlatformSettings::SetRemoteConfig({.latencyMs = 100, .fail = true, .failureReason = c.reason});
    std::optional<FetchOutcome> outcome;
    RemoteConfig::Fetch(0, [&](FetchOutcome o) { outcome = o; });
    // The callback writes to a local of this loop, so the answer must arrive before the next round
    // begins.
    ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, FetchOutcome::Faulted);
    const auto info = RemoteConfig::Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, c.expected) << c.reason;
    EXPECT_TRUE(RemoteConfig::Keys().empty());
  }
}

TEST_F(RemoteConfigTest, DependencyContinuationRunsInALaterFrame) {
  std::optional<DependencyStatus> status;
  RemoteConfig::CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
  EXPECT_FALSE(status);
  // One frame is enough here, since this answer does not wait for the fetch latency.
  RunFrames(1);
  EXPECT_EQ(status, DependencyStatus::Available);
}

}  // namespace
}  // namespace engine
