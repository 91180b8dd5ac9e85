// The same seed and the same input give the same trace, byte for byte: nothing of the wall
// clock, the machine or the run's own folders may reach it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "support/headless_run.hpp"

namespace {

// The trace hash of the farm tap fixture with seed 7, in the checked (debug) build. Re-pin it
// (the failure prints the new value) whenever the farm, its animals or the trace change on
// purpose.
constexpr std::uint64_t kFarmTapTraceHash = 0x280112a743bd3f87ULL;

// FNV-1a, 64 bits: small, and the same on every machine.
std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string TraceOf(const std::string& arguments, const std::string& run) {
  return testing_support::HeadlessTrace(arguments + " --seed 7", "determinism_" + run);
}

const std::string kFarmTap = std::string("--scene GameSceneFarm --seconds 26 --input '") + TAPFARM_TEST_DIR +
                             "/fixtures/farm/tap_every_animal.json'";

TEST(DeterminismTest, TheFarmTapFixtureRunTwiceWithOneSeedGivesTheSameTrace) {
  const std::string first = TraceOf(kFarmTap, "a");
  const std::string second = TraceOf(kFarmTap, "b");
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first, second);
  const std::uint64_t hash = Fnv1a(first);
#ifdef NDEBUG
  GTEST_SKIP() << "the hash is pinned for the debug build, whose trace also logs the device (now " << hash << ")";
#endif
  char actual[19];
  std::snprintf(actual, sizeof actual, "0x%016llx", static_cast<unsigned long long>(hash));
  EXPECT_EQ(hash, kFarmTapTraceHash) << "trace hash now " << actual << "ULL";
}

// The menu starts the remote configuration and the ad services, whose answers carry dates.
TEST(DeterminismTest, TheMenuStartRunTwiceGivesTheSameTrace) {
  const std::string first = TraceOf("--scene Menu --seconds 2", "menu_a");
  ASSERT_NE(first.find("last fetch time"), std::string::npos) << "the fetch answered within the run";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  EXPECT_EQ(first.find(today), std::string::npos) << "today's date is in the trace";
  EXPECT_EQ(first, TraceOf("--scene Menu --seconds 2", "menu_b"));
}

}  // namespace
