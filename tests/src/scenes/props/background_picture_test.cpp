/*
 * Opens background pictures from a hill and checks their flight, growth, closing and error
 * handling. SetUp loads one prefab as the template and gives the hill a behaviour that copies it;
 * ShowOne runs that behaviour and hands back the copy. The tests then let simulated time pass or
 * send touches, and read the outcome from the copy's transform, from the pictures still found in
 * the scene and from the fixture's recorded lines, warnings and log.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_builder.hpp"
#include "engine/physics/physics_2d.hpp"
#include "props_fixture.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/props/background_animal.hpp"
#include "src/scenes/props/background_with_object_controller.hpp"
#include "src/scenes/props/behaviour_show_background.hpp"
#include "src/scenes/props/gradient_controller.hpp"

namespace {

using engine::GameObject;

class BackgroundPictureTest : public props_fixture::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    // The tests expect one found picture per run, so this template must not itself turn up in
    // Shown().
    picture = engine::SceneBuilder::ReadFile(TAPFARM_ASSET_DIR "/prefabs/BackgroundRainbow.json", "test").front();

    hill = GameObject::Create("Hill");
    // Standing at x = 3 keeps the start of the flight apart from its end at the origin.
    hill->transform()->SetPosition({3, -2, 0});
    show = hill->AddComponent<BehaviourShowBackground>();
    show->Background = picture;
  }
  std::vector<std::shared_ptr<GameObject>> Shown() const {
    std::vector<std::shared_ptr<GameObject>> out;
    for (const auto& c : GameObject::FindObjectsOfType<BackgroundWithObjectController>())
      out.push_back(c->gameObject());
    return out;
  }
  // The run completes at once although the picture is still flying, so callers must let time pass
  // themselves. Calling back() needs at least one picture, and it is sure to be the new one only
  // when no other is open.
  std::shared_ptr<GameObject> ShowOne() {
    auto run = show->Run();
    EXPECT_TRUE(run.IsCompleted());
    RunFrames(1);
    return Shown().back();
  }

  std::shared_ptr<GameObject> picture, hill;
  std::shared_ptr<BehaviourShowBackground> show;
};

TEST_F(BackgroundPictureTest, ARunBringsACopyFromTheObjectToTheMiddle) {
  EXPECT_EQ(show->Name(), "BehaviourShowBackground");
  EXPECT_FALSE(show->IsRunning());
  const auto copy = ShowOne();
  EXPECT_TRUE(show->IsRunning()) << "set by a run and left set";
  EXPECT_EQ(copy->ObjectName(), "BackgroundRainbow(Clone)");
  EXPECT_EQ(copy->transform()->Parent(), nullptr);
  EXPECT_GT(copy->transform()->Position().x, 2.0f) << "starts at the hill";
  // The midway check is loose, anywhere from 0.05 to 2.9 on a path of 3 units, so it doesn't
  // depend on the easing. At 250 + 300 = 550 ms the position must be exactly the origin.
  RunMs(250);
  const auto halfway = copy->transform()->Position();
  EXPECT_GT(halfway.x, 0.05f);
  EXPECT_LT(halfway.x, 2.9f);
  RunMs(300);
  EXPECT_EQ(copy->transform()->Position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(BackgroundPictureTest, ThePictureGrowsOutOfNothingWithItsGradient) {
  const auto copy = ShowOne();
  EXPECT_EQ(Count("BackgroundRainbow(Clone):Appear"), 1);
  const auto container = copy->transform()->Find("Container");
  EXPECT_LT(container->LocalScale().x, 0.1f);
  // The star joins while the container is still below a tenth of its size, so its collider has to
  // follow the later growth to be hit at the end.
  auto star = GameObject::Create("Star");
  star->transform()->SetParent(container, false);
  star->AddComponent<engine::CircleCollider2D>();
  RunMs(500);
  EXPECT_GT(container->LocalScale().x, 0.3f);
  EXPECT_LT(container->LocalScale().x, 1.0f);
  // Together with the 500 ms above this makes 1100 ms, the same wait the tap tests use before they
  // touch a picture.
  RunMs(600);
  EXPECT_EQ(container->LocalScale(), (engine::Vector3{1, 1, 1}));
  // Scaled to nothing the star kept no shape in the physics world; grown, it has one.
  EXPECT_EQ(engine::Physics2D::OverlapPointAll({0, 0}).size(), 2u);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(BackgroundPictureTest, EachRunAddsOnePicture) {
  ShowOne();
  ShowOne();
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(BackgroundPictureTest, ATapOnThePictureAloneClosesIt) {
  const auto copy = ShowOne();
  RunMs(1100);
  Tap({Id(copy), Id(hill)});  // something else under the finger too
  // Here the picture is the only object hit, but the touch has merely begun. The single check
  // below covers both this and the tap before it.
  Touch({Id(copy)}, {Id(copy)}, engine::TouchPhase::Began);
  RunFrames(1);
  ASSERT_EQ(Shown().size(), 1u);
  // The next two taps are identical, so the flag alone decides whether the picture closes.
  copy->GetComponent<BackgroundWithObjectController>()->DestroyOnClick = false;
  Tap({Id(copy)});
  RunFrames(1);
  ASSERT_EQ(Shown().size(), 1u);
  copy->GetComponent<BackgroundWithObjectController>()->DestroyOnClick = true;
  Tap({Id(copy)});
  RunFrames(1);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(BackgroundPictureTest, PicturesShownAndClosedInOneRaiseAreSafe) {
  // The hill's tap opens a picture (whose handler joins mid-raise) while an open picture closes
  // itself in the same raise: the raise walks the handlers it began with.
  hill->AddComponent<engine::BoxCollider2D>();
  hill->AddComponent<BackgroundAnimal>();
  const auto first = ShowOne();
  RunMs(1100);
  Tap({Id(first)});
  // No frame runs between the two taps, so the closing picture and the new one overlap. After the
  // frame one picture must remain, and not the first.
  Tap({Id(hill)});
  RunFrames(1);
  ASSERT_EQ(Shown().size(), 1u);
  const auto second = Shown().front();
  EXPECT_NE(second, first);
  TouchInfo info(0);
  info.Phase = engine::TouchPhase::Ended;
  info.StartInstancesIds = {Id(second)};
  // The first raise already closes the picture; the repeats come before any frame has run and must
  // neither fail nor log anything.
  for (int i = 0; i < 3; ++i) TouchInspector::OnTouch.Invoke(info);
  RunFrames(2);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(BackgroundPictureTest, AGradientAskedBeforeItStartsFindsItsAnimator) {
  auto o = GameObject::Create("Gradient");
  o->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset("anim/gradient"));
  // ShowAppear is called before any frame has run, so it can't rely on set-up done in the
  // component's first frame.
  o->AddComponent<GradientController>()->ShowAppear();
  EXPECT_EQ(Count("Gradient:Appear"), 1);
}

TEST_F(BackgroundPictureTest, WithoutATemplateARunWarnsAndShowsNothing) {
  // A run without a template must still return normally, leaving exactly one warning that carries
  // the hill's name.
  show->Background = nullptr;
  auto run = show->Run();
  RunFrames(1);
  EXPECT_TRUE(Shown().empty());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings.front().find("Hill"), std::string::npos);
}

}  // namespace
