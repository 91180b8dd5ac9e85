/*
 * Plays the pair game with simulated taps and time and checks positions, scales, colours, sounds
 * and the calls of the hooks. One time line runs through these tests: after a correct tap the
 * sequence ends at 2100 ms, the pair is removed 5000 ms later, takes about 1200 ms to fall away,
 * and the next pair comes 5000 ms after that. Checks stand shortly before and after such moments.
 * Tests that play several games in a loop share one fixture, so they clear the records they count
 * and destroy each game before the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/tween/tweens.hpp"
#include "pairs_fixture.hpp"

namespace {

using pairs_fixture::PairsTest;
using State = SelectableTypeEnum;

constexpr double kFrameMs = 1000.0 / 60.0;

class SelectorControllerTest : public PairsTest {
 protected:
  static float Y(const std::shared_ptr<engine::GameObject>& o) { return o->transform()->Position().y; }
  // World height of the box's lower side, half its height below the middle, so it takes in the
  // picture's scale.
  static float LowestEdge(const std::shared_ptr<engine::GameObject>& o) {
    const auto b = o->GetComponent<engine::BoxCollider2D>()->Bounds();
    return b.center.y - b.extents.y;
  }
  // A set, so two pictures of one pair count once: size 3 means three different pairs, which
  // CountIn alone can't tell.
  std::set<std::string> PairsInContainers(const std::shared_ptr<SelectorController>& game) const {
    std::set<std::string> pairs;
    for (const auto& o : game->Objects)
      if (o.Instantiated == State::AsSmall) pairs.insert(o.PairName);
    return pairs;
  }
};

TEST_F(SelectorControllerTest, TheContainersDropLeftRightMiddleWhileTheBigPictureSlidesIn) {
  auto game = MakeGame(Pictures({"cow", "pig", "duck", "hen"}));
  RunFrames(1);
  const double start = NowMs();
  // The containers wait one screen above their resting place, at -2 + 10 = 8. Across, a quarter of
  // 17.78 puts them at about -4.44, 0 and 4.44.
  const float top = -2 + kScreenHeight;
  const float xs[] = {-0.25f * kScreenWidth, 0, 0.25f * kScreenWidth};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Container(game, i)->transform()->Position().x, xs[i], 1e-4f);
  const auto big = game->BigObject()->Instation.Lock();
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->transform()->Parent(), game->transform());
  // One frame has already run, so the slide may have begun; hence the wide tolerance around
  // -22.78.
  EXPECT_NEAR(big->transform()->Position().x, -5 - kScreenWidth, 0.2f) << "one screen to the left";
  EXPECT_EQ(big->transform()->LocalScale().x, 1.5f);
  // Which containers have started to fall at each moment: 0, then 2 at 500 ms, then 1.
  const struct {
    double atMs;
    bool falling[3];
  } moments[] = {{250, {true, false, false}}, {750, {true, false, true}}, {1250, {true, true, true}}};
  for (const auto& m : moments) {
    // Each run aims at a moment counted from start, so rounding to whole frames does not add up
    // from one check to the next.
    RunMs(start + m.atMs - NowMs());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Y(Container(game, i)) < top - 1e-3f, m.falling[i]) << m.atMs << " ms, " << i;
  }
  RunMs(start + 3600 - NowMs());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Y(Container(game, i)), -2, 1e-3f);
  EXPECT_NEAR(big->transform()->Position().x, -4.5f, 1e-3f);
  EXPECT_NEAR(LowestEdge(big), 0.25f, 1e-3f) << "standing on the placeholder, raised by its adjustment";

  // The first turn: the partner in one container, two other pairs in the others.
  EXPECT_EQ(CountIn(game, State::AsBig), 1);
  // The partner counts as small too: one big, three small and four unused make the 8 pictures of 4
  // pairs.
  EXPECT_EQ(CountIn(game, State::AsSmall), 3);
  EXPECT_EQ(CountIn(game, State::NotYet), 4);
  ASSERT_GE(PartnerContainer(game), 0);
  EXPECT_EQ(game->SmallObjectTarget()->PairName, game->BigObject()->PairName);
  EXPECT_EQ(PairsInContainers(game).size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto child = ChildOf(Container(game, i));
    EXPECT_EQ(child->transform()->LocalPosition(), (engine::Vector3{0, 0.2f, 0}));
    EXPECT_EQ(child->transform()->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
  }
  EXPECT_EQ(firstObjects, 8);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].big, big);
  EXPECT_EQ(shown[0].small, game->SmallObjectTarget()->Instation.Lock());
  EXPECT_TRUE(logged.empty());
}

TEST_F(SelectorControllerTest, ACorrectTapSendsThePartnerBesideTheBigOneThenThePairLeavesAndANewOneComes) {
  auto game = MakeGame(Pictures({"cow", "pig", "duck", "hen"}));
  RunMs(3600);
  const int tapped = PartnerContainer(game);
  const auto container = Container(game, tapped);
  const auto big = game->BigObject()->Instation.Lock();
  const auto partner = ChildOf(container);
  const auto distractors = PairsInContainers(game);
  const double tap = NowMs();
  TapContainer(game, tapped);
  TapContainer(game, tapped);  // a second tap at once changes nothing
  EXPECT_EQ(Count("sound:audio/match"), 1);
  EXPECT_TRUE(succeeded.empty()) << "the hook comes 100 ms after the sound";
  RunMs(120);
  ASSERT_EQ(succeeded.size(), 1u);
  EXPECT_EQ(succeeded[0].big, big);
  EXPECT_EQ(succeeded[0].small, partner);
  EXPECT_EQ(partner->transform()->Parent(), nullptr) << "out of its container";
  RunMs(tap + 1150 - NowMs());
  EXPECT_NEAR(ColorOf(container).a, 0, 1e-3f);
  RunMs(tap + 2150 - NowMs());
  EXPECT_NEAR(partner->transform()->LocalScale().x, 1.5f, 1e-3f) << "grown to its big size";
  // The placeholder's -2 plus the small adjustment of 0.3; as that has no vertical part, the lower
  // edge is at 0.
  EXPECT_NEAR(partner->transform()->Position().x, -1.7f, 1e-3f);
  EXPECT_NEAR(LowestEdge(partner), 0, 1e-3f) << "standing on the second placeholder";
  // At y 10 the lower side of the 3 units high box is at 8.5, well above the screen's edge at 5.
  EXPECT_NEAR(Y(container), kScreenHeight, 1e-3f) << "flown up out of view";
  EXPECT_EQ(Count("sound:audio/match"), 1);
  EXPECT_EQ(succeeded.size(), 1u);

  // The pair is removed 5 s after the sequence ended (2.1 s after the tap), not after the tap.
  RunMs(tap + 7050 - NowMs());
  // Removal is due at 2100 + 5000 = 7100 ms; the checks stand at 7050 and 7150.
  EXPECT_TRUE(removed.empty());
  EXPECT_NEAR(ColorOf(container).a, 1, 1e-3f) << "faded back in while away";
  RunMs(100);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].big, big);
  EXPECT_EQ(removed[0].small, partner);
  // The shared pointers big and partner still hold the objects here, so a Lock that gives null
  // means that they were destroyed, not merely let go.
  engine::Ref<engine::GameObject> bigRef = big, partnerRef = partner;
  RunMs(1000);
  EXPECT_TRUE(bigRef.Lock()) << "still falling";
  RunMs(250);
  EXPECT_FALSE(bigRef.Lock());
  EXPECT_FALSE(partnerRef.Lock());
  EXPECT_EQ(CountIn(game, State::WasInstantiated), 2);

  // 5 s later the next big picture matches one of the two left in their containers, and the
  // emptied container comes back down with a new distractor.
  RunMs(tap + 13250 - NowMs());
  // The next pair is due at about 7100 + 1200 + 5000 = 13300 ms: not there at 13250, there by
  // 13350.
  EXPECT_EQ(shown.size(), 1u);
  RunMs(100);
  ASSERT_EQ(shown.size(), 2u);
  const std::string next = game->BigObject()->PairName;
  EXPECT_TRUE(distractors.contains(next)) << next;
  EXPECT_NE(PartnerContainer(game), tapped) << "its partner was there already";
  const auto newcomer = ChildOf(container);
  ASSERT_NE(newcomer, nullptr);
  EXPECT_EQ(PairsInContainers(game).size(), 3u) << "three different pairs in the containers";
  RunMs(2200);
  EXPECT_NEAR(Y(container), -2, 1e-3f);
  EXPECT_TRUE(logged.empty());
}

// The colour to return to is the container's own, taken when the game started: a new flash
// ends the change still running, so fast taps never leave a container red.
TEST_F(SelectorControllerTest, AWrongContainerFlashesRedAndReturnsToItsOwnColour) {
  const struct {
    const char* label;
    std::vector<int> taps;  // indexes into the wrong containers, 100 ms apart
    int failHooks;
  } cases[] = {
      {"one tap", {0}, 1},
      {"a second tap during the flash is ignored", {0, 0}, 1},
      {"W1, W2, W1 quickly", {0, 1, 0}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    failed.clear();
    auto game = MakeGame(Pictures({"cow", "pig", "duck", "hen"}));
    RunMs(3600);
    std::vector<int> wrong;
    for (int i = 0; i < 3; ++i)
      if (i != PartnerContainer(game)) wrong.push_back(i);
    const double first = NowMs();
    for (const int w : c.taps) {
      TapContainer(game, wrong[static_cast<std::size_t>(w)]);
      RunMs(100);
    }
    // Counted from the first tap, so the cases are checked at the same moment however many taps
    // they have; the runs of 100 ms take up 300 of it at most.
    RunMs(first + 450 - NowMs());
    EXPECT_EQ(static_cast<int>(failed.size()), c.failHooks);
    EXPECT_EQ(failed[0], ChildOf(Container(game, wrong[0]))) << "the hook gets the tapped picture";
    const auto flashed = Container(game, wrong[0]);
    EXPECT_GT(ColorOf(flashed).r - ColorOf(flashed).b, 0.3f) << "red";
    RunMs(1500);
    // An exact comparison: even a small remainder of red would fail, in the tapped container and
    // in the other wrong one.
    for (const int w : wrong) EXPECT_EQ(ColorOf(Container(game, w)), kContainerColor);
    EXPECT_EQ(Count("sound:audio/match"), 0);
    engine::Destroy(game->gameObject());
    RunFrames(1);
  }
  EXPECT_TRUE(logged.empty());
}

// The success sequence lasts 2100 ms, so a wrong tap at 200 ms falls in its midst; the flash must
// not wait for its end.
TEST_F(SelectorControllerTest, AWrongTapDuringASuccessFlashesAtOnce) {
  auto game = MakeGame(Pictures({"cow", "pig", "duck", "hen"}));
  RunMs(3600);
  const int wrong = WrongContainer(game);
  TapContainer(game, PartnerContainer(game));
  RunMs(200);
  TapContainer(game, wrong);
  RunMs(300);
  EXPECT_EQ(failed.size(), 1u);
  EXPECT_GT(ColorOf(Container(game, wrong)).r - ColorOf(Container(game, wrong)).b, 0.3f);
}

// Every pair, then used pictures come back: the game never runs out and never gets stuck,
// also when a pair has three members (the partner is then the first one not used yet).
TEST_F(SelectorControllerTest, TurnAfterTurnThePicturesComeBackWhenEveryPairHasBeenUsed) {
  // Ten turns need reuse in both cases: each turn uses up two pictures, so 8 last for at most 4
  // turns and 12 for at most 6.
  for (const int members : {2, 3}) {
    SCOPED_TRACE(std::to_string(members) + " members a pair");
    shown.clear();
    auto game = MakeGame(Pictures({"cow", "pig", "duck", "hen"}, members));
    // Setting these after the start is early enough, since both delays count only once a correct
    // tap has been made.
    game->CorrectTimerDelayInSec = 0.2f;
    game->DelayToShowNewPairAfterSuccessInSec = 0.2f;
    std::vector<std::string> bigs;
    for (int turn = 0; turn < 10; ++turn) {
      RunMs(2500);  // the big picture in, the containers down
      SCOPED_TRACE("turn " + std::to_string(turn));
      ASSERT_EQ(static_cast<int>(shown.size()), turn + 1);
      EXPECT_EQ(CountIn(game, State::AsBig), 1);
      EXPECT_EQ(CountIn(game, State::AsSmall), 3);
      const int partner = PartnerContainer(game);
      ASSERT_GE(partner, 0) << "a container holds the partner";
      bigs.push_back(game->BigObject()->PairName);
      TapContainer(game, WrongContainer(game));
      RunMs(1100);
      TapContainer(game, partner);
      // Sequence, removal delay, fall and the delay before the next pair, in that order: 3700 ms
      // in all.
      RunMs(2100 + 200 + 1200 + 200);
    }
    EXPECT_EQ(std::set<std::string>(bigs.begin(), bigs.end()).size(), 4u) << "every pair came";
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(logged.empty()) << logged.front();
    engine::Destroy(game->gameObject());
    RunFrames(1);
  }
}

// Three containers take the partner and two distractors of other pairs, so a game needs at least
// three different pairs.
TEST_F(SelectorControllerTest, SceneDataTooThinForAGameIsAClearError) {
  const struct {
    const char* label;
    std::vector<std::string> pairs;
    int containers;
    const char* error;
  } cases[] = {
      {"two pairs for three containers", {"cow", "pig"}, 3, "too few pairs"},
      {"two containers", {"cow", "pig", "duck", "hen"}, 2, "needs 3 containers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    logged.clear();
    auto game = MakeGame(Pictures(c.pairs), c.containers);
    RunMs(500);
    EXPECT_TRUE(Logged(c.error));
    engine::Destroy(game->gameObject());
    RunFrames(1);
  }
}

}  // namespace
