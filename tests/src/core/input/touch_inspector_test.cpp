#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "src/core/input/tag_system.hpp"
#include "src/core/input/taggable.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::InputEvent;
using engine::TouchPhase;

struct Seen {
  std::string event;
  TouchPhase phase;
  bool swipe;
};

// A 1280x720 screen over a camera of size 5 at the origin: 72 pixels a world unit.
class TouchInspectorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::SetScreenSize(1280, 720);
    auto cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
    inspector = engine::GameObject::Create("Touch")->AddComponent<TouchInspector>();
    ids.push_back(TouchInspector::OnTouch.AddListener([this](TouchInfo& t) { seen.push_back({"touch", t.Phase, t.IsSwipe}); }));
    ids.push_back(TouchInspector::OnSwipe.AddListener([this](TouchInfo& t) { seen.push_back({"swipe", t.Phase, t.IsSwipe}); }));
    ids.push_back(TouchInspector::OnSwipeMoving.AddListener([this](TouchInfo& t) { seen.push_back({"moving", t.Phase, t.IsSwipe}); }));
    RunFrames(1);
  }
  void TearDown() override {
    TouchInspector::OnTouch.RemoveListener(ids[0]);
    TouchInspector::OnSwipe.RemoveListener(ids[1]);
    TouchInspector::OnSwipeMoving.RemoveListener(ids[2]);
    EngineTest::TearDown();
  }
  std::shared_ptr<engine::GameObject> Box(const std::string& name, engine::Vector2 at, std::vector<std::string> tags = {}) {
    auto o = engine::GameObject::Create(name);
    o->transform()->SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::BoxCollider2D>();
    if (!tags.empty()) o->AddComponent<Taggable>()->Tags = tags;  // Awake ran before the tags were set
    if (!tags.empty()) TagSystem::AddGameobjectTags(*o->GetComponent<Taggable>());
    return o;
  }
  void Finger(InputEvent::Kind kind, engine::Vector2 pixels) {
    engine::Input::PushEvent({kind, 7, pixels});
    RunFrames(1);
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& s : seen) out.push_back(s.event);
    return out;
  }

  std::shared_ptr<TouchInspector> inspector;
  std::vector<Seen> seen;
  std::vector<int> ids;
};

constexpr engine::Vector2 kCentre{640, 360};

TEST_F(TouchInspectorTest, TapRaisesTouchTwiceAndCountsAsAClickOnWhatWasUnderTheStart) {
  auto cow = Box("Cow", {0, 0});
  const TouchInfo* record = nullptr;
  const int id = TouchInspector::OnTouch.AddListener([&](TouchInfo& t) { record = &t; });
  Finger(InputEvent::Kind::FingerDown, kCentre);
  Finger(InputEvent::Kind::FingerUp, kCentre);
  TouchInspector::OnTouch.RemoveListener(id);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->IsSwipe);
  EXPECT_TRUE(record->WasOnlyClicked(*cow->transform()));
}

TEST_F(TouchInspectorTest, SwipeIsNoticedOneStepLateAndEndsWithSwipeThenTouch) {
  Finger(InputEvent::Kind::FingerDown, kCentre);
  // Steps of 10 px: the path passes 20 px with the third move, which raises nothing itself.
  for (int step = 1; step <= 4; ++step) Finger(InputEvent::Kind::FingerMove, {kCentre.x + 10.0f * step, kCentre.y});
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 40, kCentre.y});
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "moving", "swipe", "touch"}));
  EXPECT_TRUE(seen.back().swipe);
  const auto& record = inspector->GetOrAddTouchInfo(0);
  EXPECT_EQ(record.Direction, DirectionEnum::Right);
}

TEST_F(TouchInspectorTest, PathOfExactlyTheThresholdIsNoSwipe) {
  Finger(InputEvent::Kind::FingerDown, kCentre);
  Finger(InputEvent::Kind::FingerMove, {kCentre.x + 20, kCentre.y});
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 20, kCentre.y});
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "touch"}));
  EXPECT_FALSE(seen.back().swipe);
}

TEST_F(TouchInspectorTest, LowestPriorityTagTakesTheTouchAlone) {
  struct Case {
    std::vector<std::string> firstTags, secondTags;
    std::vector<int> expectedOwners;  // 0: first box, 1: second box
    bool useTaggable;
  };
  const Case cases[] = {
      {{"singleTouch_p3"}, {"singleTouch_p0"}, {1}, true},
      {{"singleTouch_p1extra"}, {}, {0}, true},  // a prefix counts
      {{}, {}, {1, 0}, true},                    // no tag: everything, newer collider first
      {{"singleTouch_p0"}, {}, {1, 0}, false},
  };
  for (const auto& c : cases) {
    auto first = Box("First", {0, 0}, c.firstTags);
    auto second = Box("Second", {0, 0}, c.secondTags);
    inspector->UseTaggable = c.useTaggable;
    std::vector<std::int32_t> expected;
    for (int owner : c.expectedOwners)
      expected.push_back(static_cast<std::int32_t>((owner == 0 ? first : second)->transform()->GetInstanceID()));
    RunFrames(2);  // colliders enter the world at the next step
    EXPECT_EQ(TouchInspector::GetHitsNames({640, 360, 0}, inspector->UseTaggable, true), expected);
    engine::Destroy(first);
    engine::Destroy(second);
    RunFrames(1);
  }
}

TEST_F(TouchInspectorTest, SwipeBreakHoldContinuesTheGestureWhenTheFingerComesBack) {
  TouchInfo& record = inspector->GetOrAddTouchInfo(0);
  record.SetSwipeBreakDelay(250);
  Finger(InputEvent::Kind::FingerDown, kCentre);
  for (int step = 1; step <= 4; ++step) Finger(InputEvent::Kind::FingerMove, {kCentre.x + 10.0f * step, kCentre.y});
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 40, kCentre.y});
  EXPECT_TRUE(inspector->DelayOn());
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "moving"}));
  // Back within the hold: the down frame is skipped, the move clears the hold.
  Finger(InputEvent::Kind::FingerDown, {kCentre.x + 40, kCentre.y});
  Finger(InputEvent::Kind::FingerMove, {kCentre.x + 60, kCentre.y});
  EXPECT_FALSE(inspector->DelayOn());
  EXPECT_FLOAT_EQ(record.StartPosition.x, kCentre.x);  // the same gesture goes on
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 60, kCentre.y});
  RunFrames(30);
  // Only the end of the whole gesture is raised, once.
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "moving", "moving", "swipe", "touch"}));
}

TEST_F(TouchInspectorTest, HeldSwipeEndArrivesLateWhenTheFingerStaysAway) {
  TouchInfo& record = inspector->GetOrAddTouchInfo(0);
  record.SetSwipeBreakDelay(250);
  Finger(InputEvent::Kind::FingerDown, kCentre);
  for (int step = 1; step <= 4; ++step) Finger(InputEvent::Kind::FingerMove, {kCentre.x + 10.0f * step, kCentre.y});
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 40, kCentre.y});
  const std::size_t held = seen.size();
  RunFrames(10);  // 166 ms: still held
  EXPECT_EQ(seen.size(), held);
  RunFrames(10);
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "moving", "swipe", "touch"}));
}

TEST_F(TouchInspectorTest, MouseIsFingerMinusOneAndMovesFromItsDownFrame) {
  engine::Input::PushEvent({InputEvent::Kind::MouseMove, 0, kCentre});
  engine::Input::PushEvent({InputEvent::Kind::MouseDown, 0, kCentre, 0});
  RunFrames(1);
  EXPECT_EQ(inspector->GetOrAddTouchInfo(-1).Phase, TouchPhase::Moved);
  engine::Input::PushEvent({InputEvent::Kind::MouseUp, 0, kCentre, 0});
  RunFrames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "touch"}));
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
}

}  // namespace
