/*
 * Checks how worms and snails react to touches, to leaving the view and to being dismissed. A
 * fixture call makes the critter and runs its first frame, then touches and simulated time drive
 * it. Results are read from its velocity, its scale and the recorded animation and sound lines.
 * Weak references show whether its object still exists.
 */
#include <gtest/gtest.h>

#include "crawlers_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {

using crawlers_fixture::CrawlersTest;

constexpr double kFrameMs = 1000.0 / 60.0;

class WormTest : public CrawlersTest {};

TEST_F(WormTest, ItPopsUpCrawlingLeftAndTurnsTheMomentAFingerLandsOnIt) {
  auto worm = Make<WormController>("Worm");
  EXPECT_EQ(Count("sound:audio/pop"), 1);
  EXPECT_EQ(Count("Worm:Main"), 1);
  EXPECT_EQ(Velocity(worm), (engine::Vector2{-0.5f, 0}));
  const struct {
    const char* label;
    engine::TouchPhase phase;
    bool onWorm;
    bool turns;
  } cases[] = {
      {"finger lands on it", engine::TouchPhase::Began, true, true},
      {"lifted over it", engine::TouchPhase::Ended, true, false},
      {"finger lands elsewhere", engine::TouchPhase::Began, false, false},
      {"lands on it again", engine::TouchPhase::Began, true, true},
  };
  // Carried across the cases, so their order matters: it goes from -1 to 1, stays there for two
  // cases and returns to -1.
  float direction = -1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    lines.clear();
    // The end list stays empty even on a hit, so the turn depends on where the finger started.
    Touch(c.onWorm ? std::vector{Id(worm)} : std::vector<std::int32_t>{}, {}, c.phase);
    if (c.turns) direction = -direction;
    EXPECT_EQ(Velocity(worm).x, 0.5f * direction);
    EXPECT_EQ(worm->transform()->LocalScale().x<0, direction> 0) << "the sprite faces its way";
    EXPECT_EQ(Count("sound:audio/slide"), c.turns ? 1 : 0);
  }
}

// The worm leaves the scene once the camera loses sight of it, through its Destroyable.
TEST_F(WormTest, ItIsDestroyedOnceOutOfViewAndOnlyWarnsWithoutADestroyable) {
  auto camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>();
  for (const bool withDestroyable : {true, false}) {
    SCOPED_TRACE(withDestroyable ? "with a Destroyable" : "without one");
    auto worm = Make<WormController>("Worm", withDestroyable);
    worm->gameObject()->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::LoadAsset("sprites/critters/worm"));
    // The worm has to be seen first; only then can moving it to x = 40 count as leaving the view.
    RunFrames(2);
    engine::Ref<engine::GameObject> ref = worm->gameObject();
    worm->transform()->SetPosition({40, 0, 0});
    RunFrames(3);
    EXPECT_EQ(ref.Lock() == nullptr, withDestroyable);
    EXPECT_EQ(Logged("no Destroyable"), !withDestroyable);
    // Without a Destroyable the worm survives its case and is removed here.
    if (auto o = ref.Lock()) engine::Destroy(o);
    RunFrames(1);
  }
}

class SnailTest : public CrawlersTest {};

TEST_F(SnailTest, ATouchHidesItForThreeSecondsAndItComesOutCrawlingTheOtherWay) {
  auto snail = MakeSnail();
  const double first = NowMs();
  TouchDown(snail);
  EXPECT_TRUE(snail->IsHidden());
  EXPECT_EQ(Velocity(snail), (engine::Vector2{0, 0}));
  EXPECT_EQ(Count("Snail:Hide"), 1);
  EXPECT_EQ(Count("sound:audio/slide"), 1);
  RunMs(1500);
  // This touch must not restart the wait: the snail is still due out at 3000 ms, not at 4500.
  TouchDown(snail);
  EXPECT_EQ(Count("sound:audio/click"), 1) << "touched while hidden it only sounds";
  EXPECT_EQ(Count("Snail:Hide"), 1);
  // 2900 ms after the first touch, just before it comes out; the next 200 ms carry it past 3000.
  RunMs(1400);
  EXPECT_TRUE(snail->IsHidden());
  RunMs(200);
  EXPECT_FALSE(snail->IsHidden());
  // Searching from 1 ms after the touch skips the Main line left by the snail's creation.
  EXPECT_NEAR(FirstAt("Snail:Main", first + 1) - first, 3000, 2 * kFrameMs);
  EXPECT_EQ(Velocity(snail), (engine::Vector2{0.5f, 0}));
  EXPECT_LT(snail->transform()->LocalScale().x, 0) << "it faces its new way";
}

TEST_F(SnailTest, WithoutHidingItTurnsLikeAWormButNeverLeavesByItself) {
  auto snail = MakeSnail();
  snail->HideOnClick = false;
  TouchDown(snail);
  EXPECT_FALSE(snail->IsHidden());
  EXPECT_EQ(Velocity(snail), (engine::Vector2{0.5f, 0}));
  // Called directly, as there is no camera here to lose sight of the snail. Unlike a worm without
  // a Destroyable, it must not warn.
  snail->OnBecameInvisible();
  RunFrames(1);
  EXPECT_FALSE(snail->gameObject()->IsDestroyed());
  EXPECT_TRUE(logged.empty());
}

TEST_F(SnailTest, DismissedItHurriesOffAtTenTimesItsSpeedAndIsGoneEightSecondsLater) {
  auto snail = MakeSnail();
  engine::Ref<engine::GameObject> ref = snail->gameObject();
  auto leaving = snail->Destroy();
  EXPECT_TRUE(snail->DestroyInProgress());
  // Ten times the crawl of -0.5; a dismissed snail keeps its direction.
  EXPECT_EQ(Velocity(snail), (engine::Vector2{-5, 0}));
  RunMs(7900);
  EXPECT_TRUE(ref.Lock());
  RunMs(200);
  EXPECT_FALSE(ref.Lock());
  EXPECT_TRUE(leaving.IsCompleted());
}

TEST_F(SnailTest, DismissedWhileHiddenItKeepsStillThenCrawlsOnTheOtherWayUntilItGoes) {
  auto snail = MakeSnail();
  engine::Ref<engine::GameObject> ref = snail->gameObject();
  TouchDown(snail);
  RunMs(1000);
  auto leaving = snail->Destroy();
  EXPECT_EQ(Velocity(snail), (engine::Vector2{0, 0}));
  // Dismissed 1000 ms into hiding, it has 2000 ms left, so 2100 reaches just past its coming out.
  RunMs(2100);
  EXPECT_EQ(Velocity(snail), (engine::Vector2{0.5f, 0})) << "out again at its normal speed";
  // 2100 + 5700 puts the clock 7800 ms after the dismissal; the last step goes two frames beyond
  // 8000.
  RunMs(5700);
  EXPECT_TRUE(ref.Lock());
  RunMs(200 + 2 * kFrameMs);
  EXPECT_FALSE(ref.Lock()) << "gone 8000 ms after it was dismissed";
  EXPECT_TRUE(leaving.IsCompleted());
  // The message is evaluated only on failure, so front() is not called on an empty log.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// Its hide and its leave end without touching the snail once something else destroyed it.
TEST_F(SnailTest, WaitsOutlivingTheSnailEndQuietly) {
  auto hidden = MakeSnail("Hidden");
  auto leaving = MakeSnail("Leaving");
  TouchDown(hidden);
  auto leave = leaving->Destroy();
  // Both waits are still pending here, 3000 ms for the hide and 8000 ms for the leave; the 9000 ms
  // below outlast them.
  RunMs(500);
  engine::Destroy(hidden->gameObject());
  engine::Destroy(leaving->gameObject());
  RunMs(9000);
  EXPECT_TRUE(leave.IsCompleted());
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
