/*
 * Follows a balloon through its life: it starts and draws shape, colour and sorting order, takes a
 * picture no other balloon showed recently, floats off, and bursts on a touch or swipe. Picture
 * reservations and the sorting counter are shared between balloons, so tests that make several
 * with one picture reset that state or depend on it. Deadlines are checked by stepping simulated
 * frames to just before and just after them. The last tests cover failing reactions, letter
 * alphabets and missing parts.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "balloons_fixture.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"
#include "src/scenes/toys/balloon_palette.hpp"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
const std::string kCow = "sprites/animals/cow";
const std::string kPig = "sprites/animals/pig";
// Must match the sprite that BuildBalloon puts on the image child, since tests take it as the sign
// of a balloon still waiting.
const std::string kTemplatePicture = "sprites/toys/gift";

class BaloonPopControllerTest : public balloons_fixture::BalloonsTest {
 protected:
  static engine::Vector2 VelocityOf(const std::shared_ptr<BaloonPopController>& b) {
    return b->GetComponent<engine::Rigidbody2D>()->Velocity();
  }
};

TEST_F(BaloonPopControllerTest, BodyAndOutlineShareADrawnShapeOnlyTheBodyIsColouredAndThePictureSortsAbove) {
  std::set<std::string> shapes;
  // Enough draws to see all four shapes: if each is equally likely, the chance of missing one is
  // about 4 x 0.75^40, or 4 in 100,000.
  for (int i = 0; i < 40; ++i) {
    const auto balloon = MakeBalloon({kCow}, [](BaloonPopController& b) { b.RandomColor = true; });
    const auto body = Renderer(balloon);
    const auto outline = Renderer(balloon, "outline");
    ASSERT_TRUE(body->GetSprite());
    EXPECT_EQ(body->GetSprite(), outline->GetSprite());
    shapes.insert(body->GetSprite()->ObjectName());
    EXPECT_EQ(body->GetColor(), BalloonPalette::ColorOf(balloon->ColorIndex)) << balloon->ColorIndex;
    EXPECT_EQ(outline->GetColor(), engine::Color::White());
    EXPECT_EQ(Renderer(balloon, "image")->GetColor(), engine::Color::White());
    EXPECT_EQ(outline->SortingOrder(), body->SortingOrder());
    // The picture takes the odd number between two balloons' even orders, so it lies above its own
    // body and below the next balloon.
    EXPECT_EQ(Renderer(balloon, "image")->SortingOrder(), body->SortingOrder() + 1);
    engine::Destroy(balloon->gameObject());
    BaloonPopController::ResetSharedState();  // one picture for many balloons
  }
  EXPECT_EQ(shapes.size(), 4u);
}

TEST_F(BaloonPopControllerTest, TheSortingCounterClimbsByTwoAndWrapsAfterReaching201) {
  std::vector<std::shared_ptr<BaloonPopController>> balloons;
  // Built without running a frame, so all 102 start in the same one and take their orders in the
  // sequence of creation.
  for (int i = 0; i < 102; ++i) balloons.push_back(BuildBalloon({kCow}, [](BaloonPopController&) {}));
  RunFrames(1);
  // Balloon i gets 2 x i up to 200 at index 100. The next step would give 202, past the limit, so
  // index 101 starts again at 0 and leaves the counter at 2. Most of these balloons are still
  // waiting for the one picture, which does not hold up their order.
  const std::vector<std::pair<std::size_t, int>> expected = {{0, 0}, {1, 2}, {99, 198}, {100, 200}, {101, 0}};
  for (const auto& [index, order] : expected) {
    SCOPED_TRACE(index);
    EXPECT_EQ(Renderer(balloons[index])->SortingOrder(), order);
    EXPECT_EQ(Renderer(balloons[index], "outline")->SortingOrder(), order);
    EXPECT_EQ(Renderer(balloons[index], "image")->SortingOrder(), order + 1);
  }
  EXPECT_EQ(BaloonPopController::SortingOrder(), 2);
}

TEST_F(BaloonPopControllerTest, APictureShownInTheLast15SecondsWaitsEvenAcrossASceneLoad) {
  // One picture to carry: with two, the balloons' random draws would decide when the waiting one
  // may take one (each retry draws again), and now and then that is after the last check.
  EXPECT_EQ(PictureOf(MakeBalloon({kCow})), kCow);
  // Reservations are not tied to a scene, so the cow stays taken in the new one.
  engine::SceneManager::CreateEmptyScene("Next");
  const auto waiting = MakeBalloon({kCow});
  EXPECT_EQ(PictureOf(waiting), kTemplatePicture) << "the cow is taken";
  // Longer than the quarter second after which a balloon with a picture floats off; a waiting one
  // stays put.
  RunMs(300);
  EXPECT_EQ(VelocityOf(waiting), engine::Vector2(0, 0));
  // Brings the wait to about 14,867 ms, still within the 15 s. The 400 ms that follow end near
  // 15,267 ms, which leaves room for at least one of the quarter-second retries after the
  // reservation lapses.
  RunMs(14900 - 300 - 2 * kFrameMs);
  EXPECT_EQ(PictureOf(waiting), kTemplatePicture);
  // It looks again every quarter second.
  RunMs(400);
  EXPECT_EQ(PictureOf(waiting), kCow) << "the cow's 15 s are over";
  // The quarter second before floating counts from the moment the picture is taken, so the balloon
  // needs this extra time.
  RunMs(300);
  EXPECT_NE(VelocityOf(waiting), engine::Vector2(0, 0));
}

TEST_F(BaloonPopControllerTest, ABalloonBurstOrDestroyedWhileWaitingForAPictureNeverTakesOne) {
  for (const bool burst : {true, false}) {
    SCOPED_TRACE(burst ? "burst" : "destroyed");
    BaloonPopController::ResetSharedState();
    MakeBalloon({kCow});
    // The first balloon holds the only picture, so this one starts out waiting.
    const auto waiting = MakeBalloon({kCow});
    if (burst) {
      Tap({Id(waiting)});
      // A balloon burst while waiting announces the picture it shows at that moment, the
      // template's.
      EXPECT_EQ(Popped().back(), kTemplatePicture);
    } else {
      engine::Destroy(waiting->gameObject());
    }
    // Past the 15 s reservation, so a retry still running would find the cow free and either touch
    // the gone balloon or take the picture.
    RunMs(16000);
    EXPECT_TRUE(logged.empty()) << "the gone balloon was touched: " << logged.front();
    // A new balloon gets the cow at once only if nobody reserved it in the meantime.
    EXPECT_EQ(PictureOf(MakeBalloon({kCow})), kCow) << "the waiting balloon reserved the freed picture";
  }
}

TEST_F(BaloonPopControllerTest, ItFloatsOffAQuarterSecondAfterItShowsWithAVelocityWithinItsBounds) {
  const auto balloon = MakeBalloon({kCow}, [](BaloonPopController& b) {
    b.VelocityMin = {-0.4f, 0.6f, 0};
    b.VelocityMax = {0.4f, 1.0f, 0};
  });
  EXPECT_EQ(Count("sound:audio/appear"), 1);
  // At about 217 ms it still rests; three frames later, at about 267 ms, it must be moving.
  RunMs(250 - 2 * kFrameMs);
  EXPECT_EQ(VelocityOf(balloon), engine::Vector2(0, 0));
  RunMs(3 * kFrameMs);
  const auto v = VelocityOf(balloon);
  EXPECT_GE(v.x, -0.4f);
  EXPECT_LE(v.x, 0.4f);
  EXPECT_GE(v.y, 0.6f);
  EXPECT_LE(v.y, 1.0f);
}

TEST_F(BaloonPopControllerTest, ATouchEndingOnItOrTheFirstSwipeReportOverItBurstsItOnce) {
  struct Case {
    const char* name;
    // A plain function pointer, so the cases cannot capture anything and receive both ids as
    // arguments.
    void (*gesture)(std::int32_t own, std::int32_t other);
    bool bursts;
  };
  const std::vector<Case> cases = {
      {"touch ends on it", [](std::int32_t own, std::int32_t) { Touch({}, {own}); }, true},
      {"touch began elsewhere, ends on it", [](std::int32_t own, std::int32_t o) { Touch({o}, {own}); }, true},
      {"touch begins on it", [](std::int32_t own, std::int32_t) { Touch({own}, {own}, engine::TouchPhase::Began); },
       false},
      {"touch ends elsewhere", [](std::int32_t own, std::int32_t o) { Touch({own}, {o}); }, false},
      {"a swipe moving over it", [](std::int32_t own, std::int32_t) { SwipeOver({own}); }, true},
      {"a swipe moving elsewhere", [](std::int32_t, std::int32_t o) { SwipeOver({o}); }, false},
      {"a swipe over it, then the touch ends on it",
       [](std::int32_t own, std::int32_t) {
         // Three chances to burst in one gesture, two swipe reports and the end of the touch, of
         // which only the first may count.
         SwipeOver({own});
         SwipeOver({own});
         Touch({}, {own});
       },
       true},
  };
  const auto other = engine::GameObject::Create("Other");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Frees the cow for the next case; otherwise its balloon would start out waiting.
    BaloonPopController::ResetSharedState();
    const auto balloon = MakeBalloon({kCow});
    // Bursts and sounds pile up over the cases, so each case compares with the counts from before
    // its gesture.
    const auto before = Popped().size();
    const auto pops = Count("sound:audio/pop");
    c.gesture(Id(balloon), Id(other));
    EXPECT_EQ(Popped().size() - before, c.bursts ? 1u : 0u);
    EXPECT_EQ(Count("sound:audio/pop") - pops, c.bursts ? 1 : 0);
    EXPECT_EQ(balloon->IsHidden(), c.bursts);
  }
}

TEST_F(BaloonPopControllerTest, TheBurstHidesAllThreePartsAndTheBalloonGoesNoSoonerThanFourSecondsLater) {
  const auto material = engine::Material::Create("Sprites/Default");
  const auto balloon = MakeBalloon({kCow}, [&](BaloonPopController& b) { b.DefaultMaterial = material; });
  // Kept apart from the balloon so that the object can still be asked after its removal whether it
  // was destroyed.
  const auto object = balloon->gameObject();
  balloon->transform()->SetPosition({1, 2, 0});
  RunMs(300);
  const double burst = NowMs();
  Tap({Id(balloon)});
  ASSERT_EQ(Popped(), std::vector<std::string>{kCow});
  // The empty name stands for the balloon's own body, which Renderer returns without looking for a
  // child.
  for (const auto* part : {"", "outline", "image"})
    EXPECT_EQ(Renderer(balloon, part)->GetColor(), engine::Color::Clear());
  EXPECT_EQ(Renderer(balloon)->GetMaterial(), material);
  EXPECT_TRUE(object->transform()
                  ->Find("FX_ConfettiParticle/Confetti")
                  ->gameObject()
                  ->GetComponent<engine::ParticleSystem>()
                  ->IsPlaying());
  // Hidden is not gone: the object lives on for seconds, and without its collider it no longer
  // catches touches meant for others.
  EXPECT_FALSE(balloon->GetComponent<engine::BoxCollider2D>()->Enabled());
  EXPECT_EQ(balloon->GetComponent<engine::Animator>()->Speed(), 0);
  // The object has to outlast its pop sound, so the longer of 4 s and the clip's length applies.
  // With a clip shorter than 4 s it still exists at about 3,967 ms and is gone at about 4,033 ms.
  const double lasts = std::max(4000.0, LengthMs("audio/pop"));
  // Takes off the time already spent since the burst was noted, so that the limit counts from the
  // burst and not from this line.
  RunMs(lasts - (NowMs() - burst) - 2 * kFrameMs);
  EXPECT_FALSE(object->IsDestroyed());
  RunMs(4 * kFrameMs);
  EXPECT_TRUE(object->IsDestroyed());
}

// A reaction that fails.
class FailingReaction : public Events::ISubscriber<BalloonPopped> {
 public:
  void OnEventHandler(const BalloonPopped&) override { throw std::runtime_error("reaction failed"); }
};

TEST_F(BaloonPopControllerTest, ABalloonWhoseReactionFailsIsBurstAndNeverAnnouncesItselfAgain) {
  const auto failing = std::make_shared<FailingReaction>();
  Events::EventAggregator::Instance().SubscribeEvent(failing);
  const auto balloon = MakeBalloon({kCow});
  // The first report bursts the balloon and meets the failing reaction; the two gestures after it
  // would announce it again if the failure had left it unburst.
  SwipeOver({Id(balloon)});
  SwipeOver({Id(balloon)});
  Touch({}, {Id(balloon)});
  // Done before the checks, so the throwing subscriber does not stay in the shared aggregator for
  // later tests.
  Events::EventAggregator::Instance().UnsubscribeEvent(failing);
  long announced = 0;
  // Counts announcements in the trace, which does not depend on how far delivery got among the
  // subscribers. Each comparison adds 0 or 1, and the type is read only on event lines.
  for (const auto& line : trace) announced += line["kind"] == "event" && line["type"] == "BalloonPopped";
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(balloon->IsHidden());
}

TEST_F(BaloonPopControllerTest, LetterBalloonsCarryTheCurrentAlphabetAfterTheirPictures) {
  struct Case {
    std::optional<LanguageEnum> language;
    std::string alphabet;
    std::size_t letters;
  };
  // No language set and Polish both lead to the Latin letters; the other two have an alphabet of
  // their own.
  const std::vector<Case> cases = {{std::nullopt, "latin", 26},
                                   {LanguageEnum::Polish, "latin", 26},
                                   {LanguageEnum::Russian, "russian", 33},
                                   {LanguageEnum::Arabic, "arabic", 28}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alphabet);
    GlobalSettings::CurrentLanguage = c.language;
    BaloonPopController::ResetSharedState();
    const auto balloon = MakeBalloon({kCow, kPig}, [](BaloonPopController& b) {
      // Both the flag and the resolver are set in the callback because the list is extended when
      // the balloon starts.
      b.UseLetters = true;
      GiveAlphabets(*b.gameObject()->AddComponent<LettersResolver>());
    });
    // The two pictures keep indexes 0 and 1 and the letters follow: Russian gives 2 + 33 = 35
    // sprites, from let01 at index 2 to let33 at the end.
    ASSERT_EQ(balloon->Sprites.size(), 2 + c.letters);
    EXPECT_EQ(balloon->Sprites[1]->ObjectName(), kPig);
    EXPECT_EQ(balloon->Sprites[2]->ObjectName(), "sprites/letters/" + c.alphabet + "/let01");
    EXPECT_EQ(balloon->Sprites.back()->ObjectName(),
              "sprites/letters/" + c.alphabet + "/" + LettersResolver::KeyOf(static_cast<int>(c.letters)));
  }
}

TEST_F(BaloonPopControllerTest, WithoutItsPartsTheStartFailsClearlyAndNothingIsReserved) {
  struct Case {
    const char* name;
    const char* missing;
    // Passed as the `configure` callback, so it removes a part from a complete balloon just before
    // the start.
    void (*strip)(BaloonPopController&);
  };
  const std::vector<Case> cases = {
      {"no outline", "outline",
       [](BaloonPopController& b) { b.transform()->Find("outline")->gameObject()->SetName("rim"); }},
      {"no shapes", "BaloonSprites", [](BaloonPopController& b) { b.BaloonSprites.clear(); }},
      {"no pictures", "Sprites", [](BaloonPopController& b) { b.Sprites.clear(); }},
      {"letters without a resolver", "LettersResolver", [](BaloonPopController& b) { b.UseLetters = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed because "Sprites" is also part of "BaloonSprites": a message left from the case
    // before could satisfy this one.
    logged.clear();
    MakeBalloon({kCow}, c.strip);
    EXPECT_TRUE(Logged(c.missing));
    // The start has to fail before it reserves a picture, or a balloon that never works would keep
    // one from the others for 15 s.
    EXPECT_TRUE(BaloonPopController::UsedIndexes().empty());
  }
}

}  // namespace
