/*
 * Checks that four bursts inside one fixed second set off the success sound, and that bursts
 * spread over two windows do not add up. Each case gets a new counter wired to the shared
 * fireworks, publishes its bursts at set times through the fixture and then compares the number of
 * sounds logged before and after.
 */
#include <gtest/gtest.h>

#include "reactions_fixture.hpp"
#include "src/scenes/balloons/firework_dispatcher_on_pop.hpp"

namespace {

class FireworkDispatcherOnPopTest : public balloons_fixture::ReactionsTest {
 protected:
  void SetUp() override {
    ReactionsTest::SetUp();
    auto battery = engine::GameObject::Create("Fireworks");
    engine::GameObject::Create("Burst", battery->transform())->AddComponent<engine::ParticleSystem>();
    fireworks = battery->AddComponent<FireworkController>();
    fireworks->SuccessSound = engine::AudioClip::LoadAsset("audio/tada");
  }
  // A counter whose first window begins now.
  std::shared_ptr<FireworkDispatcherOnPop> MakeCounter() {
    auto counter = engine::GameObject::Create("Counter")->AddComponent<FireworkDispatcherOnPop>();
    counter->FireworkController = fireworks;
    RunFrames(1);
    return counter;
  }
  long Celebrations() const { return Count("sound:audio/tada"); }

  std::shared_ptr<FireworkController> fireworks;
};

TEST_F(FireworkDispatcherOnPopTest, FourBurstsWithinOneFixedSecondSetTheFireworksOff) {
  struct Case {
    const char* name;
    std::vector<double> burstsAtMs;  // from the first window's start
    long celebrations;
  };
  const std::vector<Case> cases = {
      {"four quick bursts", {100, 200, 300, 400}, 1},
      {"three in each of many windows", {100, 200, 300, 1100, 1200, 1300, 2100, 2200, 2300, 3100, 3200, 3300}, 0},
      {"three late in a window and one early in the next", {700, 800, 900, 1100}, 0},
      {"eight quick bursts: the count starts again after the fireworks", {100, 150, 200, 250, 300, 350, 400, 450}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto counter = MakeCounter();
    const double start = NowMs();
    // The log keeps the sounds of earlier cases, so each case is judged by the difference from
    // this count.
    const auto before = Celebrations();
    for (const double at : c.burstsAtMs) {
      // Waits for what is left until the burst's time, measured from the start, so that the
      // rounding of one wait to whole frames does not add to the next.
      RunMs(at - (NowMs() - start));
      Burst("sprites/animals/cow");
    }
    EXPECT_EQ(Celebrations() - before, c.celebrations);
    engine::Destroy(counter->gameObject());
    RunMs(4000);
  }
}

}  // namespace
