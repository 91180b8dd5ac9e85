/*
 * Checks what the customizer adds to a pair game: it prepares the pictures on show, runs their
 * main animations after taps and lets balloons rise when a matched pair leaves. The templates are
 * dressed with the components it works on and with a character that writes down when its animation
 * was asked for. The customizer goes on the game object before the controller, and the fixture
 * then sets no hooks of its own. Results are therefore read from the pictures, the balloons and
 * the log, not from the recording vectors.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/time/time.hpp"
#include "pairs_fixture.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/core/spawners/multi_objects_dispatcher.hpp"
#include "src/scenes/pairs/selector_customizer.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "src/scenes/props/order_modifier.hpp"
#include "src/scenes/toys/baloon_controller.hpp"

namespace {

using pairs_fixture::PairsTest;

// A character that notes when its main animation was asked for.
class RecordingCharacter : public engine::Component, public IHasMainAnimation {
 public:
  // Finishes at once, so the time between two animations comes from the caller's waits and not
  // from the animation. Tests subtract NowMs values from these times, so both must be milliseconds
  // from the same zero.
  engine::Task<> RunMainAnimation() override {
    runsAtMs.push_back(engine::Time::UnscaledTimeSinceStart() * 1000.0);
    return engine::CompletedTask();
  }
  std::vector<double> runsAtMs;
};
// Copies of the templates carry it only when the registry knows it.
const engine::ComponentRegistration<RecordingCharacter> registration("RecordingCharacter");

// Timed steps happen on a frame, so the checks below allow two frames, about 33 ms.
constexpr double kFrameMs = 1000.0 / 60.0;

class SelectorCustomizerTest : public PairsTest {
 protected:
  std::shared_ptr<SelectorController> MakeCustomizedGame(bool withDispatcher = true) {
    const auto dress = [](engine::GameObject& t) {
      t.AddComponent<Zoomable>();
      // Off in the template, so finding it on in a shown picture proves that it was switched on
      // there.
      t.AddComponent<OrderModifier>()->SetEnabled(false);
      t.AddComponent<RecordingCharacter>();
    };
    // The lambda captures locals by reference, which holds because MakeGame calls it before
    // returning and does not keep it.
    return MakeGame(Pictures({"cow", "pig", "duck", "hen"}, 2, dress), 3, [&](engine::GameObject& game) {
      game.AddComponent<SelectorCustomizer>();
      if (!withDispatcher) return;
      auto dispatcher = game.AddComponent<MultiObjectsDispatcher>();
      dispatcher->Objects = {BalloonTemplate()};
      // Four balloons, 300 ms apart: the balloon test works out its times from these values.
      dispatcher->ElementsNo = 4;
      dispatcher->DispatchDelayInMs = 300;
      dispatcher->MaxObjectsCount = 10;
      dispatcher->BoundsToDispatch = {{0, 0, 0}, {4, 1, 0}};
    });
  }
  std::shared_ptr<engine::GameObject> BalloonTemplate() {
    auto o = engine::GameObject::Create("Balloon");
    o->transform()->SetPosition({100, 100, 0});  // a live balloon out of the way: its copies start live
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<engine::Animator>();
    o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    o->AddComponent<engine::BoxCollider2D>();
    auto fx = engine::GameObject::Create("FX_ConfettiParticle", o->transform());
    engine::GameObject::Create("Confetti", fx->transform())->AddComponent<engine::ParticleSystem>();
    o->AddComponent<BaloonController>();
    balloonTemplate = o;
    return o;
  }
  static std::shared_ptr<RecordingCharacter> Character(const std::shared_ptr<engine::GameObject>& o) {
    return o->GetComponent<RecordingCharacter>();
  }
  static void ExpectPrepared(const std::shared_ptr<engine::GameObject>& shown) {
    SCOPED_TRACE(shown->Path());
    EXPECT_FALSE(shown->GetComponent<Zoomable>()->Enabled()) << "a tap must not zoom the camera";
    const auto order = shown->GetComponent<OrderModifier>();
    EXPECT_TRUE(order->Enabled());
    EXPECT_TRUE(order->UpdateSortingLayerOnUpdate);
  }
  // Finds balloons under the game object only; the template stands outside it and is not counted.
  std::vector<std::shared_ptr<BaloonController>> Balloons(const std::shared_ptr<SelectorController>& game) const {
    return game->gameObject()->GetComponentsInChildren<BaloonController>();
  }
  std::shared_ptr<engine::GameObject> balloonTemplate;
};

TEST_F(SelectorCustomizerTest, ShownPicturesNeitherZoomNorKeepAFixedOrder) {
  auto game = MakeCustomizedGame();
  RunMs(3600);
  ExpectPrepared(game->BigObject()->Instation.Lock());
  for (int i = 0; i < 3; ++i) ExpectPrepared(ChildOf(Container(game, i)));
  // The next pair too.
  TapContainer(game, PartnerContainer(game));
  // The parts add up to 13600 ms, past the next pair's arrival at about 13300.
  RunMs(2200 + 5000 + 1300 + 5000 + 100);
  ExpectPrepared(game->BigObject()->Instation.Lock());
  ExpectPrepared(game->SmallObjectTarget()->Instation.Lock());
  // The new picture in the emptied container too, partner or not: else it hides behind it.
  for (int i = 0; i < 3; ++i) ExpectPrepared(ChildOf(Container(game, i)));
  for (const auto& t : templates) EXPECT_TRUE(t->GetComponent<Zoomable>()->Enabled()) << "templates stay as they are";
}

TEST_F(SelectorCustomizerTest, AWrongPictureAnimatesOncePerAcceptedTapAndAMatchedPairOneAfterTheOther) {
  auto game = MakeCustomizedGame();
  RunMs(3600);
  const int wrong = WrongContainer(game);
  const auto wrongPicture = ChildOf(Container(game, wrong));
  TapContainer(game, wrong);
  RunMs(200);
  TapContainer(game, wrong);  // during the flash: ignored
  // After this the flash is over, so the next tap counts again.
  RunMs(1000);
  EXPECT_EQ(Character(wrongPicture)->runsAtMs.size(), 1u);
  TapContainer(game, wrong);
  RunMs(100);
  EXPECT_EQ(Character(wrongPicture)->runsAtMs.size(), 2u);
  RunMs(1000);

  const auto big = game->BigObject()->Instation.Lock();
  const auto partner = game->SmallObjectTarget()->Instation.Lock();
  const double tap = NowMs();
  TapContainer(game, PartnerContainer(game));
  // Long enough for the partner's animation, due 100 + 2000 = 2100 ms after the tap.
  RunMs(2300);
  ASSERT_EQ(Character(big)->runsAtMs.size(), 1u);
  ASSERT_EQ(Character(partner)->runsAtMs.size(), 1u);
  // The big one as the success sound's 100 ms are over, its partner 2000 ms later.
  EXPECT_NEAR(Character(big)->runsAtMs[0] - tap, 100, 2 * kFrameMs);
  EXPECT_NEAR(Character(partner)->runsAtMs[0] - Character(big)->runsAtMs[0], 2000, 2 * kFrameMs);
  EXPECT_TRUE(logged.empty());
}

// The pair leaves 5 s after its sequence (2.1 s after the tap); 300 ms later the row of balloons
// starts, hovers 4 s after its last balloon and then rises; a popped balloon is left alone.
TEST_F(SelectorCustomizerTest, BalloonsHoverWhileThePairLeavesThenRiseAwayAtSlightlyDifferentSpeeds) {
  auto game = MakeCustomizedGame();
  RunMs(3600);
  const double tap = NowMs();
  TapContainer(game, PartnerContainer(game));
  // The row starts at 7100 + 300 = 7400 ms and four waits of 300 ms take it to 8600, so at 8700
  // all four balloons are out.
  RunMs(tap + 7100 + 300 + 4 * 300 + 100 - NowMs());
  auto balloons = Balloons(game);
  ASSERT_EQ(balloons.size(), 4u);
  for (const auto& b : balloons) {
    EXPECT_EQ(b->GetComponent<engine::SpriteRenderer>()->SortingLayerName(), "+2");
    EXPECT_EQ(b->GetComponent<engine::Rigidbody2D>()->Velocity(), (engine::Vector2{0, 0.1f}));
  }
  balloons[1]->Pop().Forget();
  // Hovering ends at about 8600 + 4000 = 12600 ms; the checks stand at 12500 and 12800.
  RunMs(3800);
  EXPECT_EQ(balloons[0]->GetComponent<engine::Rigidbody2D>()->Velocity(), (engine::Vector2{0, 0.1f}));
  RunMs(300);
  std::set<float> speeds;
  for (std::size_t i = 0; i < balloons.size(); ++i) {
    if (i == 1) continue;  // popped, and gone by now: the others still rise
    const auto v = balloons[i]->GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_TRUE(v.x >= -0.2f && v.x <= 0.2f) << v.x;
    EXPECT_TRUE(v.y >= 1.7f && v.y <= 2.3f) << v.y;
    speeds.insert(v.y);
  }
  // A set drops equal values, so two entries already prove that the three balloons don't all rise
  // alike.
  EXPECT_GT(speeds.size(), 1u);
  EXPECT_TRUE(logged.empty());
}

TEST_F(SelectorCustomizerTest, WithoutItsControllerItFailsClearlyAndWithoutBalloonsThePairStillLeaves) {
  auto lonely = engine::GameObject::Create("Lonely")->AddComponent<SelectorCustomizer>();
  RunFrames(1);
  EXPECT_TRUE(Logged("no SelectorController"));
  logged.clear();

  auto game = MakeCustomizedGame(false);
  RunMs(3600);
  // A Ref does not keep the picture alive, so Lock at the end tells whether the game removed it.
  engine::Ref<engine::GameObject> big = game->BigObject()->Instation.Lock();
  TapContainer(game, PartnerContainer(game));
  // The pair should be gone at about 7100 + 1200 = 8300 ms; this runs to 8600.
  RunMs(2200 + 5000 + 1400);
  EXPECT_TRUE(Logged("no MultiObjectsDispatcher"));
  EXPECT_FALSE(big.Lock()) << "the pair was removed all the same";
}

}  // namespace
