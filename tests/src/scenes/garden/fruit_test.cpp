/*
 * Builds a garden from JSON, with fruit jointed to a tree above a strip of water, and follows the
 * fruit through hanging, falling, bouncing and regrowing. A tap drops a hanging fruit and may make
 * it say its name, which shows in the recorded sounds. ActiveGameObjectController::InstanceId
 * keeps track of the last speaker and is static, so it outlives a garden, and tests set it to 0
 * when nobody is to have spoken last. A fallen fruit leaves its tree, so tests fetch their
 * pointers before the fall.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "garden_fixture.hpp"
#include "src/scenes/garden/falling_down_phisics.hpp"
#include "src/scenes/garden/falling_fruit_controller.hpp"
#include "src/scenes/panorama/global_movable_stop_on_click.hpp"

namespace {

using garden_test::GardenTest;

// Gives one fruit: a round body held to Garden/Tree by a joint that breaks at a force of 1000,
// with two pictures to change between. talk names the recording it says; parent, when given, is
// what makes several fruit count as one speaker.
nlohmann::json Fruit(const std::string& name, const std::string& talk, std::vector<float> at,
                     const nlohmann::json& parent = nullptr) {
  nlohmann::json fruit{{"type", "FruitController"}, {"Talks", {{"AudioFileName", talk}}}};
  if (!parent.is_null()) fruit["Parent"] = parent;
  return {{"name", name},
          {"position", at},
          {"components",
           {{{"type", "SpriteRenderer"}, {"Sprite", "sprites/fruit/apple"}},
            {{"type", "CircleCollider2D"}, {"Radius", 0.3}},
            {{"type", "Rigidbody2D"}},
            {{"type", "FixedJoint2D"},
             {"ConnectedBody", "Garden/Tree"},
             {"AutoConfigureConnectedAnchor", true},
             {"BreakForce", 1000}},
            {{"type", "FallingDownPhisics"}},
            {{"type", "ChangableSprite"}, {"Sprites", {"sprites/fruit/apple", "sprites/fruit/pear"}}},
            {{"type", "GlobalMovableStopOnClick"}},
            {{"type", "FallingFruitController"}, {"FallingSound", "audio/whoosh"}, {"BounceSound", "audio/plop"}},
            fruit}}};
}

// A tree with its fruit over the water; the fruit's paths are "Garden/Tree/<name>".
nlohmann::json Garden(nlohmann::json fruit, bool withBackground = true) {
  // The tree's body is kinematic, so the weight of the fruit does not pull it down. Water is 0.5
  // high around y -2, so its top is at -1.75.
  nlohmann::json children{
      {{"name", "Tree"},
       {"position", {0, 2, 0}},
       {"components", {{{"type", "Rigidbody2D"}, {"BodyType", "Kinematic"}}}},
       {"children", std::move(fruit)}},
      {{"name", "Water"}, {"position", {0, -2, 0}}, {"components", {{{"type", "BoxCollider2D"}, {"Size", {8, 0.5}}}}}},
      {{"name", "Elder"}}};  // the common Parent of fruit that count as one
  if (withBackground)
    children.push_back({{"name", "AudioBackground"}, {"components", {{{"type", "AudioBackgroundController"}}}}});
  return {{"name", "Garden"}, {"children", children}};
}

class FruitTest : public GardenTest {
 protected:
  // Finds by path below the garden, so a fruit is found this way only while it hangs on the tree.
  std::shared_ptr<engine::GameObject> Part(const std::string& path) const {
    return _garden->transform()->Find(path)->gameObject();
  }
  void MakeGarden(nlohmann::json fruit, bool withBackground = true) {
    _garden = Make(Garden(std::move(fruit), withBackground));
  }
  // rfind with position 0 matches only at the start, so this counts recordings from Talks/ and not
  // the whoosh or plop.
  long Names() const {
    long n = 0;
    for (const auto& l : lines) n += l.what.rfind("sound:Talks/", 0) == 0;
    return n;
  }

  std::shared_ptr<engine::GameObject> _garden;
};

TEST_F(FruitTest, AFruitSaysItsNameOnlyWhenAnotherFruitSpokeLast) {
  struct Case {
    std::string name;
    std::vector<std::string> taps;
    long names;
  };
  const std::vector<Case> cases{
      {"the same fruit twice", {"A", "A"}, 1},
      {"A, B, then A again", {"A", "B", "A"}, 3},
      {"two fruit with one Parent", {"C", "D"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that each case starts with no last speaker, whoever spoke at the end of the one
    // before.
    ActiveGameObjectController::InstanceId = 0;
    MakeGarden({Fruit("A", "apple", {-3, 0, 0}), Fruit("B", "pear", {-1, 0, 0}),
                Fruit("C", "cherry", {1, 0, 0}, "Garden/Elder"), Fruit("D", "cherry", {3, 0, 0}, "Garden/Elder")});
    const std::vector<std::shared_ptr<engine::GameObject>> fruit{Part("Tree/A"), Part("Tree/B"), Part("Tree/C"),
                                                                 Part("Tree/D")};
    for (const auto& tap : c.taps) {
      Tap({Id(fruit[static_cast<std::size_t>(tap[0] - 'A')])});
      RunMs(1500);
    }
    EXPECT_EQ(Names(), c.names) << testing::PrintToString(What());
    engine::Destroy(std::static_pointer_cast<engine::Object>(_garden));
    // Tapped fruit have left the tree and would survive the garden, so each is destroyed by
    // itself.
    for (const auto& f : fruit) engine::Destroy(std::static_pointer_cast<engine::Object>(f));
    RunFrames(1);
  }
}

TEST_F(FruitTest, APlainTapDropsTheFruitOntoTheWaterAndASwipeDoesNothing) {
  MakeGarden({Fruit("A", "apple", {0, 0, 0})});
  const auto apple = Part("Tree/A");
  const auto start = apple->transform()->Position();
  Touch({Id(apple)}, {Id(apple)}, engine::TouchPhase::Ended, true);
  RunMs(1000);
  EXPECT_TRUE(lines.empty()) << testing::PrintToString(What());
  EXPECT_NEAR(apple->transform()->Position().y, start.y, 0.01);

  Tap({Id(apple)});
  RunMs(2500);
  const auto falling = apple->GetComponent<FallingFruitController>();
  EXPECT_TRUE(falling->Fallen());
  EXPECT_EQ(apple->transform()->Parent(), nullptr);
  EXPECT_EQ(apple->GetComponent<engine::FixedJoint2D>(), nullptr) << "the joint broke";
  // An apple of radius 0.3 on the water's top at -1.75 has its centre near -1.45.
  EXPECT_LT(apple->transform()->Position().y, -1.0f) << "lying on the water";
  EXPECT_EQ(Count("sound:audio/whoosh"), 1);
  // How many bounces the physics gives is left open; the exact limit is tested below with calls
  // made by hand.
  EXPECT_GE(Count("sound:audio/plop"), 1);
  EXPECT_EQ(Names(), 1);
  EXPECT_TRUE(apple->GetComponent<GlobalMovableStopOnClick>()->Enabled()) << "a fallen fruit drifts with the world";

  // Fallen, it falls no more, yet still says its name once another fruit has spoken.
  ActiveGameObjectController::InstanceId = 0;
  Tap({Id(apple)});
  RunMs(1500);
  EXPECT_EQ(Count("sound:audio/whoosh"), 1);
  EXPECT_EQ(Names(), 2);
}

TEST_F(FruitTest, AFallingFruitBringsDownTheHangingFruitItHits) {
  // The centres are 1 apart and the radii 0.3 each, leaving a gap of 0.4, so the pear is untouched
  // until the apple falls.
  MakeGarden({Fruit("A", "apple", {0, 0.5f, 0}), Fruit("B", "pear", {0, -0.5f, 0})});
  const auto below = Part("Tree/B");
  EXPECT_FALSE(below->GetComponent<GlobalMovableStopOnClick>()->Enabled()) << "a hanging fruit moves with its tree";
  Tap({Id(Part("Tree/A"))});
  RunMs(2500);
  EXPECT_TRUE(below->GetComponent<FallingFruitController>()->Fallen());
  EXPECT_EQ(Count("sound:audio/whoosh"), 2);
}

TEST_F(FruitTest, OneFallSoundsAtMostEightBouncesEachSofterAndOnlyOnceFallen) {
  std::vector<double> volumes;
  engine::Trace::SetSink([&](const nlohmann::json& line) {
    if (line["kind"] == "sound_played" && line["clip"] == "audio/plop") volumes.push_back(line["volume"]);
  });
  MakeGarden({Fruit("A", "apple", {0, 0, 0})});
  const auto falling = Part("Tree/A")->GetComponent<FallingFruitController>();
  // A made-up collision handed straight to the handler, with no frames run, keeps the number of
  // bounces exact.
  engine::Collision2D onWater;
  onWater.gameObject = Part("Water");
  falling->OnCollisionEnter2D(onWater);
  EXPECT_TRUE(volumes.empty()) << "still hanging";

  falling->FallDown();
  // Ten hits give eight sounds. From the second on, hit n plays at 1 / (n - 1): the third at 1/2,
  // the eighth at 1/7, and the last two are silent.
  for (int i = 0; i < 10; ++i) falling->OnCollisionEnter2D(onWater);
  const std::vector<double> expected{1, 1, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7};
  ASSERT_EQ(volumes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-4) << i;

  // Anything not named like the ground makes no sound, touching or colliding.
  falling->ChangeSpriteToNext();
  // Regrown and dropped once more, the fruit is free to sound again, so the silence on the tree
  // comes from its name, not from the limit of eight.
  falling->FallDown();
  engine::Collision2D onTree;
  onTree.gameObject = Part("Tree");
  falling->OnCollisionEnter2D(onTree);
  EXPECT_EQ(volumes.size(), expected.size());
  falling->OnTriggerEnter2D(*Part("Water")->GetComponent<engine::Collider2D>());
  EXPECT_EQ(volumes.size(), expected.size() + 1) << "counted from nothing again after regrowth";
}

TEST_F(FruitTest, RegrowthHangsTheFruitBackAtItsStartOnANewJointWithTheNextPicture) {
  MakeGarden({Fruit("A", "apple", {1, 0, 0})});
  const auto apple = Part("Tree/A");
  const auto tree = Part("Tree");
  const auto start = apple->transform()->Position();
  Tap({Id(apple)});
  RunMs(2500);
  ASSERT_TRUE(apple->GetComponent<FallingFruitController>()->Fallen());

  apple->GetComponent<FallingFruitController>()->ChangeSpriteToNext();
  RunMs(1000);
  EXPECT_FALSE(apple->GetComponent<FallingFruitController>()->Fallen());
  EXPECT_EQ(apple->transform()->Parent(), tree->transform());
  EXPECT_NEAR(apple->transform()->Position().x, start.x, 0.01);
  EXPECT_NEAR(apple->transform()->Position().y, start.y, 0.01) << "held by the new joint";
  const auto joint = apple->GetComponent<engine::FixedJoint2D>();
  ASSERT_NE(joint, nullptr);
  // The new joint takes over the old one's settings: the same force and the same tree body.
  EXPECT_EQ(joint->BreakForce(), 1000);
  EXPECT_EQ(joint->ConnectedBody().Lock(), tree->GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(apple->GetComponent<engine::SpriteRenderer>()->GetSprite(),
            engine::Sprite::LoadAsset("sprites/fruit/pear"));
  EXPECT_FALSE(apple->GetComponent<GlobalMovableStopOnClick>()->Enabled());

  // Cleared so that the plop counted below belongs to the second fall, which shows that regrowth
  // restored the bounce sounds as well.
  lines.clear();
  Tap({Id(apple)});
  RunMs(2500);
  EXPECT_TRUE(apple->GetComponent<FallingFruitController>()->Fallen()) << "it falls again";
  EXPECT_GE(Count("sound:audio/plop"), 1);
}

TEST_F(FruitTest, ALyingFruitRegrowsOnItsTreeOrGoesWhenTheTreeIsGone) {
  auto fruit = Fruit("A", "apple", {0, 0, 0});
  // With 3 s to regrow, the apple still lies at 2 s and hangs again at 4 s.
  fruit["components"].push_back({{"type", "FruitRegrowth"}, {"RegrowAfterSec", 3}});
  MakeGarden({fruit});
  const auto apple = Part("Tree/A");
  Tap({Id(apple)});
  RunMs(2000);
  ASSERT_TRUE(apple->GetComponent<FallingFruitController>()->Fallen());
  RunMs(2000);
  EXPECT_FALSE(apple->GetComponent<FallingFruitController>()->Fallen());

  ActiveGameObjectController::InstanceId = 0;
  Tap({Id(apple)});
  RunMs(500);
  ASSERT_TRUE(apple->GetComponent<FallingFruitController>()->Fallen());
  // The fallen apple is no longer a child of the tree, so it outlives it; when its time to regrow
  // comes there is nothing to hang on, and it goes.
  engine::Destroy(std::static_pointer_cast<engine::Object>(Part("Tree")));
  RunMs(3500);
  EXPECT_TRUE(apple->IsDestroyed());
  EXPECT_TRUE(logged.empty()) << testing::PrintToString(logged);
}

TEST_F(FruitTest, WithoutAudioBackgroundTheFruitStillSpeaksAndWarnsOnce) {
  MakeGarden({Fruit("A", "apple", {-1, 0, 0}), Fruit("B", "pear", {1, 0, 0})}, false);
  const auto a = Part("Tree/A");
  const auto b = Part("Tree/B");
  // Going a, b, a changes the speaker at each tap, so three names are due. The third tap is a's
  // second and adds no warning.
  for (const auto& fruit : {a, b, a}) {
    Tap({Id(fruit)});
    RunMs(1500);
  }
  EXPECT_EQ(Names(), 3);
  long about = 0;
  for (const auto& w : warnings) about += w.find("AudioBackground") != std::string::npos;
  EXPECT_EQ(about, 2) << "once for each fruit: " << testing::PrintToString(warnings);
}

}  // namespace
