// The components that set a scene up when it starts: camera fit, ground, a held-off
// controller, a random text, language-only objects, and the collision slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "src/core/components/camera_fit_script.hpp"
#include "src/core/components/ground_collider_controller.hpp"
#include "src/core/components/main_controller_temporary_disable.hpp"
#include "src/core/components/on_collision_rigid_type_changer.hpp"
#include "src/core/components/random_text_selector.hpp"
#include "src/core/components/show_only_for_particular_language.hpp"
#include "src/core/settings/global_settings.hpp"
#include "support/engine_fixture.hpp"
#include "support/screen_shapes.hpp"

namespace {

// Counts its frames; stands for a scene's main controller.
class FrameCounter : public engine::Component {
 public:
  // Goes up by one per Update, so a value above zero proves that the component was given frames.
  int Frames = 0;
  void Update() override { ++Frames; }
};
// Makes the type known under this text, which the hold-off test passes as ControllerType. Being a
// namespace-scope object, it is set up before the tests run.
const engine::ComponentRegistration<FrameCounter> frameCounterRegistration("FrameCounter");

// Gives each test a tagged main camera centred on the origin with size 4. The view therefore ends
// at y = -4, the height the ground test expects.
class SceneSetupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4);
  }
  // The chosen language is global and would carry over into the next test.
  void TearDown() override {
    GlobalSettings::CurrentLanguage.reset();
    EngineTest::TearDown();
  }

  std::shared_ptr<engine::GameObject> cameraObject;
  std::shared_ptr<engine::Camera> camera;
};

// The size depends on width divided by height. 4:3 (1.33) and the upright 720 by 1280 (0.56) give
// 6, while 1500 by 1000 (1.5) and wider give 5, so the switch lies above 1.33 and no higher than
// 1.5. The camera starts at 4, so neither result can be left over from the setup.
TEST_F(SceneSetupTest, SquarerScreensSeeATallerView) {
  using testing_support::ScreenShape;
  struct Case {
    ScreenShape shape;
    float size;
  };
  for (const auto& c :
       {Case{testing_support::kFourByThree, 6}, Case{testing_support::kSixteenByNine, 5},
        Case{testing_support::kLongPhone, 5}, Case{ScreenShape{1500, 1000}, 5}, Case{ScreenShape{720, 1280}, 6}}) {
    // The shape is set before the component is added, so the component already finds it when it
    // starts.
    camera->SetPixelRect({0, 0, static_cast<float>(c.shape.width), static_cast<float>(c.shape.height)});
    auto fit = cameraObject->AddComponent<CameraFitScript>();
    RunFrames(1);
    EXPECT_EQ(camera->OrthographicSize(), c.size) << testing_support::ShapeName(c.shape);
    // The old component is removed, with a frame for that to take effect, so that each shape is
    // judged by one fresh component.
    engine::Destroy(fit);
    RunFrames(1);
  }
}

TEST_F(SceneSetupTest, TheGroundMovesToTheViewsBottomHalfASecondAfterTheStart) {
  auto ground = engine::GameObject::Create("Ground");
  ground->transform()->SetPosition({3, 3, 3});
  ground->AddComponent<GroundColliderController>();
  auto early = engine::GameObject::Create("GoneEarly");
  early->AddComponent<GroundColliderController>();
  // 24 frames are 400 ms, short of the half second, so the ground has not moved. The 12 frames
  // below bring the total to 600 ms, past it.
  RunFrames(24);
  EXPECT_EQ(ground->transform()->Position(), (engine::Vector3{3, 3, 3}));
  // Goes while its delay is still pending, so the rest of its wait runs without an object to move.
  engine::Destroy(early);
  RunFrames(12);
  // All three coordinates are replaced: x and z go from 3 to 0, and y goes to the bottom edge, 0 -
  // 4.
  EXPECT_EQ(ground->transform()->Position(), (engine::Vector3{0, -4, 0}));
  EXPECT_TRUE(logged.empty()) << "an object gone before the delay ends quietly: " << logged.front();
}

// After 1 frame and after 26 frames (about 433 ms) the controller must be off; after 36 frames
// (600 ms) it must be on again, since the hold lasts 500 ms.
TEST_F(SceneSetupTest, TheNamedControllerIsHeldOffForItsTimeAndUnknownNamesDoNothing) {
  auto owner = engine::GameObject::Create("Farm");
  auto controller = owner->AddComponent<FrameCounter>();
  auto hold = owner->AddComponent<MainControllerTemporaryDisable>();
  hold->ControllerType = "FrameCounter";
  hold->DisableForMSec = 500;
  // These names must neither stop anything nor log a message, which the last check covers for all
  // three objects.
  for (const char* name : {"NoSuchType", "Transform", ""}) {
    auto other = engine::GameObject::Create(name);
    other->AddComponent<MainControllerTemporaryDisable>()->ControllerType = name;
  }
  RunFrames(1);
  EXPECT_FALSE(controller->Enabled());
  RunFrames(25);
  EXPECT_FALSE(controller->Enabled());
  RunFrames(10);
  EXPECT_TRUE(controller->Enabled()) << "after half a second";
  EXPECT_GT(controller->Frames, 0);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// The three texts are active when created, so a single active one after a frame means that the
// selector switched the other two off.
TEST_F(SceneSetupTest, OneTextOfTheListIsShownAndAnEmptyListWarns) {
  std::vector<std::shared_ptr<engine::GameObject>> texts;
  auto selector = engine::GameObject::Create("Greeting")->AddComponent<RandomTextSelector>();
  for (const char* name : {"Hello", "Hi", "Hey"}) {
    texts.push_back(engine::GameObject::Create(name));
    selector->Texts.emplace_back(texts.back());
  }
  engine::GameObject::Create("Empty")->AddComponent<RandomTextSelector>();
  RunFrames(1);
  int shown = 0;
  for (const auto& t : texts) shown += t->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  // Only the empty selector may warn; the one with three texts adds nothing.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'Empty'"), std::string::npos);
}

TEST_F(SceneSetupTest, ALanguageOnlyObjectIsShownExactlyWhileItsLanguageIsChosen) {
  struct Case {
    std::optional<LanguageEnum> current;
    bool shown;
  };
  // With no language chosen the object is hidden, just as with a different one.
  for (const auto& c :
       {Case{std::nullopt, false}, Case{LanguageEnum::German, true}, Case{LanguageEnum::English, false}}) {
    GlobalSettings::CurrentLanguage = c.current;
    auto flag = engine::GameObject::Create("Flag");
    flag->AddComponent<ShowOnlyForParticularLanguage>()->Language = LanguageEnum::German;
    RunFrames(2);
    EXPECT_EQ(flag->ActiveSelf(), c.shown);
    engine::Destroy(flag);
  }
  auto flag = engine::GameObject::Create("Flag");
  flag->AddComponent<ShowOnlyForParticularLanguage>()->Language = LanguageEnum::German;
  GlobalSettings::CurrentLanguage = LanguageEnum::German;
  RunFrames(1);
  // The change comes after the object has started, so this checks that the language is looked at
  // again on later frames and not only at the start.
  GlobalSettings::CurrentLanguage = LanguageEnum::French;
  RunFrames(1);
  EXPECT_FALSE(flag->ActiveSelf());
  GlobalSettings::CurrentLanguage = LanguageEnum::German;
  RunFrames(5);
  EXPECT_FALSE(flag->ActiveSelf()) << "hidden, it gets no frame step to show itself again";
}

// The floor's top is at -2.5 and the fruit's underside at -0.25, so it falls 2.25 units before
// touching. After that it is kinematic, no longer pulled down, and a trigger, so the floor does
// not hold it.
TEST_F(SceneSetupTest, AFallingBodySlidesLeftAsATriggerAfterItsFirstCollision) {
  auto floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -3, 0});
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
  auto fruit = engine::GameObject::Create("Apple");
  auto collider = fruit->AddComponent<engine::BoxCollider2D>();
  collider->SetSize({0.5f, 0.5f});
  auto body = fruit->AddComponent<engine::Rigidbody2D>();
  // The value is a speed to the left given as a positive number, so 2 becomes an x velocity of -2.
  fruit->AddComponent<OnCollisionRigidTypeChanger>()->VelocityLeft = 2;
  RunFrames(120);
  EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_TRUE(collider->IsTrigger());
  EXPECT_NEAR(body->Velocity().x, -2, 1e-4);
  EXPECT_NEAR(body->Velocity().y, 0, 1e-4);
  // At 2 units per second this takes over half a second of sliding, so the collision must come
  // within the first 1.5 of the 2 seconds.
  EXPECT_LT(fruit->transform()->Position().x, -1) << "it slides on";
}

}  // namespace
