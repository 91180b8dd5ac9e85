/*
 * Runs the Firebase start-up service against a served configuration and checks what it logs,
 * stores and publishes. The service starts under the SemaphoreService gate, begins its fetch and
 * reports itself initialized without waiting for the answer; when that comes, changed values go to
 * GlobalSettings and an event follows. Serve has to be called before Make, so that the fetch meets
 * the intended answer. Waiting times are given in frames, sixty to the second.
 */
#include "src/shell/services/firebase_service.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/async/scheduler.hpp"
#include "services_fixture.hpp"
#include "src/core/async/semaphore_service.hpp"
#include "src/shell/services/firebase_crashlytics_test_service.hpp"

namespace {

using services_test::ServicesTest;

// Another service's start-up that keeps the one permit for `ms`.
engine::Task<> HoldPermit(int ms) {
  auto wait = engine::DelayTimer(ms);
  co_await wait;
}

// Gives the position of the first line containing the text, or the line count when there is none,
// so a missing line sorts after those found.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& part) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(part) != std::string::npos) return i;
  return lines.size();
}

TEST_F(ServicesTest, StartUpFetchesAndStoresTheChangedSwitches) {
  Serve({{"UseUnityAds", "true"}, {"InterstitalShowFrequencyInSec", "90"}, {"Unrelated", "x"}}, 500);
  const auto service = Make<FirebaseService>("Firebase");
  // Two frames are about 33 ms, well before the 500 ms answer; the 40 frames further down go past
  // it.
  RunFrames(2);
  EXPECT_TRUE(service->FirebaseInitialized());
  EXPECT_FALSE(GlobalSettings::UseUnityAds) << "nothing applies before the answer";

  RunFrames(40);
  EXPECT_TRUE(GlobalSettings::UseUnityAds);
  EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 90);
  const auto events = TraceOf("event");
  // Two switches change but one event announces them together. The unknown key "Unrelated" does no
  // harm.
  ASSERT_EQ(Published("GlobalSettingsChanged"), 1u);
  for (const auto& e : events) {
    if (e["type"] == "GlobalSettingsChanged") {
      EXPECT_EQ(e["fields"]["FromSettings"], false);
    }
  }
  const auto lines = InfoLines();
  const auto fetching = IndexOf(lines, "Remote config: Fetching data...");
  const auto initialized = IndexOf(lines, "Firebase initialized");
  const auto completed = IndexOf(lines, "Remote config: Fetch completed successfully!");
  const auto loaded = IndexOf(lines, "Remote config: Remote data loaded and ready (last fetch time ");
  EXPECT_LT(fetching, initialized);
  EXPECT_LT(initialized, completed);
  EXPECT_LT(completed, loaded);
  // With the comparisons above this proves that all four lines exist: each position is below the
  // next, and the last is below the line count.
  ASSERT_LT(loaded, lines.size());
  EXPECT_NE(lines[loaded].find(") Result: True."), std::string::npos) << lines[loaded];
}

// One served answer and the log lines it must lead to; failureReason matters only when fail is
// set.
struct OutcomeCase {
  const char* what;
  std::map<std::string, std::string> values;
  bool fail;
  std::string failureReason;
  // Parts of lines, so times and other changing text can be left out.
  std::vector<std::string> expectedLines;
  friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.what; }
};

class FetchOutcomeTest : public ServicesTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Whatever the outcome, no switch changes and no event goes out.
TEST_P(FetchOutcomeTest, LogsAndAppliesNothingElse) {
  const auto& c = GetParam();
  Serve(c.values, 100, c.fail, c.failureReason);
  Make<FirebaseService>("Firebase");
  // Half a second, well past the 100 ms answer.
  RunFrames(30);
  for (const auto& line : c.expectedLines) EXPECT_TRUE(InfoLogged(line)) << line;
  EXPECT_EQ(Published("GlobalSettingsChanged"), 0u);
  EXPECT_FALSE(GlobalSettings::UseUnityAds);
}

// NothingChanges serves the value already in force, and "on" is not accepted as a switch value,
// yet both loads complete. The failing cases serve "true" so that a value applied in spite of the
// failure would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, FetchOutcomeTest,
    ::testing::Values(
        OutcomeCase{"NothingChanges",
                    {{"UseUnityAds", "false"}},
                    false,
                    "error",
                    {"Remote config: Fetch completed successfully!", "Remote config: Remote data loaded and ready"}},
        OutcomeCase{
            "BadValueOnly", {{"UseUnityAds", "on"}}, false, "error", {"Remote config: Remote data loaded and ready"}},
        OutcomeCase{"Error",
                    {{"UseUnityAds", "true"}},
                    true,
                    "error",
                    {"Remote config: Fetch encountered an error.", "Remote config: Fetch failed for unknown reason"}},
        OutcomeCase{"Throttled",
                    {{"UseUnityAds", "true"}},
                    true,
                    "throttled",
                    {"Remote config: Fetch encountered an error.", "Remote config: Fetch throttled until "}}),
    [](const auto& info) { return std::string(info.param.what); });

// The fetch times come from the engine's clock (virtual here: 2026-01-01 00:00 UTC plus the run's
// time; throttling lasts an hour); the lines must not change with the machine's time zone.
class FetchTimeTest : public ServicesTest, public ::testing::WithParamInterface<OutcomeCase> {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    if (const char* zone = std::getenv("TZ")) _savedZone = zone;
    // In this notation the sign is reversed: "JST-9" is nine hours ahead of UTC, so a midnight
    // printed in local time would read 09:00.
    setenv("TZ", "JST-9", 1);
    // Makes the C library read TZ again; TearDown needs the same after restoring it.
    tzset();
  }
  void TearDown() override {
    if (_savedZone)
      setenv("TZ", _savedZone->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    ServicesTest::TearDown();
  }

 private:
  // Empty when TZ was not set at all, in which case TearDown removes the variable instead of
  // setting it to an empty text.
  std::optional<std::string> _savedZone;
};

TEST_P(FetchTimeTest, IsLoggedInUtcWhateverTheLocalZone) {
  const auto& c = GetParam();
  Serve(c.values, 100, c.fail, c.failureReason);
  Make<FirebaseService>("Firebase");
  RunFrames(30);
  for (const auto& line : c.expectedLines) EXPECT_TRUE(InfoLogged(line)) << line;
}

// The fetch ends 100 ms after midnight, so whole seconds still read 00:00:00; the throttling case
// shows one hour later.
INSTANTIATE_TEST_SUITE_P(
    Cases, FetchTimeTest,
    ::testing::Values(
        OutcomeCase{
            "Fetched", {{"UseUnityAds", "true"}}, false, "error", {"(last fetch time 2026-01-01 00:00:00 UTC)"}},
        OutcomeCase{"Throttled",
                    {{"UseUnityAds", "true"}},
                    true,
                    "throttled",
                    {"Remote config: Fetch throttled until 2026-01-01 01:00:00 UTC"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ServicesTest, ASlowAnswerDoesNotHoldTheStartUpGate) {
  Serve({{"UseUnityAds", "true"}}, 10000);
  Make<FirebaseService>("Firebase");
  RunFrames(3);
  ASSERT_TRUE(InfoLogged("Firebase initialized"));
  bool nextStartUpRan = false;
  // With the permit free the action runs inside this call. The flag is checked without running a
  // frame, so it would stay false if the service still held the gate.
  SemaphoreService::ExecuteAsync([&nextStartUpRan] { nextStartUpRan = true; }).Forget();
  EXPECT_TRUE(nextStartUpRan);
  EXPECT_FALSE(GlobalSettings::UseUnityAds);
  // Ten seconds and a few frames, which brings the late answer in.
  RunFrames(10 * 60 + 5);
  EXPECT_TRUE(GlobalSettings::UseUnityAds);
}

TEST_F(ServicesTest, StartUpWaitsWhileAnotherHoldsTheGate) {
  Serve({});
  // Takes the permit before the service exists and keeps it for about 60 frames: the check after
  // 30 falls inside that time, the one after 70 beyond it.
  auto holder = SemaphoreService::ExecuteAsync([] { return HoldPermit(1000); });
  const auto service = Make<FirebaseService>("Firebase");
  RunFrames(30);
  EXPECT_FALSE(service->FirebaseInitialized());
  RunFrames(40);
  EXPECT_TRUE(service->FirebaseInitialized());
  EXPECT_TRUE(holder.IsCompleted());
}

TEST_F(ServicesTest, ASecondServiceRemovesItselfAndStartsNothing) {
  const auto first = Make<FirebaseService>("Firebase");
  RunFrames(1);
  const auto second = Make<FirebaseService>("Firebase copy");
  RunFrames(5);
  EXPECT_EQ(FirebaseService::Instance().Lock(), first);
  // Accepts either state of a removed component: already without an owner, or with an owner marked
  // as destroyed.
  EXPECT_TRUE(second->OwnerOrNull() == nullptr || second->OwnerOrNull()->IsDestroyed());
  std::size_t checks = 0;
  for (const auto& line : TraceOf("remote_config"))
    if (line["action"] == "check_dependencies") ++checks;
  // One dependency check for two services shows that the second never began its start-up.
  EXPECT_EQ(checks, 1u);
}

TEST_F(ServicesTest, CrashReportingProbeFailsOnItsFirstFrameThenEveryTwentySeconds) {
  Make<FirebaseCrashlyticsTestService>("Probe");
  // Counts afresh on each call, so it can be asked again as the clock moves on.
  const auto failures = [this] {
    std::size_t n = 0;
    for (const auto& line : logged)
      if (line.find("test exception please ignore") != std::string::npos) ++n;
    return n;
  };
  RunFrames(1);
  EXPECT_EQ(failures(), 1u);
  // Frame 1141, about 19 seconds in; 65 more frames reach 1206, just past the 1200 that make
  // twenty seconds.
  RunFrames(19 * 60);
  EXPECT_EQ(failures(), 1u);
  RunFrames(65);
  EXPECT_EQ(failures(), 2u);
  EXPECT_TRUE(InfoLogged("EX"));
}

}  // namespace
