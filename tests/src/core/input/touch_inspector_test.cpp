#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/input/input.hpp"
#include "engine/log/trace.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "src/core/input/tag_system.hpp"
#include "src/core/input/taggable.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/input/touch_inspector_helper.hpp"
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
    ids.push_back(TouchInspector::OnTouch.AddListener([this](TouchInfo& t) {
      seen.push_back({"touch", t.Phase, t.IsSwipe});
    }));
    ids.push_back(TouchInspector::OnSwipe.AddListener([this](TouchInfo& t) {
      seen.push_back({"swipe", t.Phase, t.IsSwipe});
    }));
    ids.push_back(TouchInspector::OnSwipeMoving.AddListener([this](TouchInfo& t) {
      seen.push_back({"moving", t.Phase, t.IsSwipe});
    }));
    RunFrames(1);
  }
  void TearDown() override {
    TouchInspector::OnTouch.RemoveListener(ids[0]);
    TouchInspector::OnSwipe.RemoveListener(ids[1]);
    TouchInspector::OnSwipeMoving.RemoveListener(ids[2]);
    EngineTest::TearDown();
  }
  std::shared_ptr<engine::GameObject> Box(const std::string& name, engine::Vector2 at,
                                          std::vector<std::string> tags = {}) {
    auto o = engine::GameObject::Create(name);
    o->transform()->SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::BoxCollider2D>();
    if (!tags.empty()) o->AddComponent<Taggable>()->Tags = tags;  // Awake ran before the tags were set
    if (!tags.empty()) TagSystem::AddGameobjectTags(*o->GetComponent<Taggable>());
    return o;
  }
  void Finger(InputEvent::Kind kind, engine::Vector2 pixels, std::int64_t platformFinger = 7) {
    engine::Input::PushEvent({kind, platformFinger, pixels});
    RunFrames(1);
  }
  // Down, then four moves of 10 px to the right (a swipe from the third on), then up.
  void SwipeRight(engine::Vector2 from, std::int64_t platformFinger = 7) {
    Finger(InputEvent::Kind::FingerDown, from, platformFinger);
    for (int step = 1; step <= 4; ++step)
      Finger(InputEvent::Kind::FingerMove, {from.x + 10.0f * step, from.y}, platformFinger);
    Finger(InputEvent::Kind::FingerUp, {from.x + 40, from.y}, platformFinger);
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

TEST_F(TouchInspectorTest, PathPassingTheThresholdOnlyWithTheLastMoveBecomesASwipeAtItsEndWithoutAHold) {
  inspector->GetOrAddTouchInfo(0).SetSwipeBreakDelay(250);
  Finger(InputEvent::Kind::FingerDown, kCentre);
  Finger(InputEvent::Kind::FingerMove, {kCentre.x + 25, kCentre.y});
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 25, kCentre.y});
  EXPECT_FALSE(inspector->DelayOn()) << "the hold test saw IsSwipe still false";
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "swipe", "touch"}));
  EXPECT_TRUE(seen.back().swipe);
  EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
}

TEST_F(TouchInspectorTest, DirectionFollowsTheLargerPathSumAndTheNetDisplacement) {
  struct Case {
    const char* name;
    float horizontal, vertical;  // path sums before the step
    engine::Vector3 end;         // the start is the origin
    DirectionEnum expected;
  };
  const Case cases[] = {
      {"equal sums count as horizontal", 15, 15, {5, 5, 0}, DirectionEnum::Right},
      {"vertical, upwards", 5, 25, {0, 3, 0}, DirectionEnum::Up},
      {"vertical, no net displacement", 5, 25, {4, 0, 0}, DirectionEnum::Down},
      {"horizontal, no net displacement", 25, 5, {0, 4, 0}, DirectionEnum::Left},
      {"horizontal, leftwards", 25, 5, {-1, 0, 0}, DirectionEnum::Left},
  };
  for (const auto& c : cases) {
    TouchInfo info(3);
    info.TotalDistanceHorizontal = c.horizontal;
    info.TotalDistanceVertical = c.vertical;
    info.EndPosition = info.PrevPosition = c.end;
    inspector->DetectOrUpdateSwipe(info, true);
    EXPECT_TRUE(info.IsSwipe) << c.name;
    EXPECT_EQ(info.Direction, c.expected) << c.name;
  }
}

TEST_F(TouchInspectorTest, DirectionCarriesOverUntilTheNextGestureBecomesASwipe) {
  SwipeRight(kCentre);
  const TouchInfo& record = inspector->GetOrAddTouchInfo(0);
  ASSERT_EQ(record.Direction, DirectionEnum::Right);
  Finger(InputEvent::Kind::FingerDown, kCentre);
  EXPECT_FALSE(record.IsSwipe);
  EXPECT_EQ(record.Direction, DirectionEnum::Right);
  for (int step = 1; step <= 3; ++step) Finger(InputEvent::Kind::FingerMove, {kCentre.x, kCentre.y - 10.0f * step});
  EXPECT_EQ(record.Direction, DirectionEnum::Right) << "30 px down, not yet judged a swipe";
  Finger(InputEvent::Kind::FingerMove, {kCentre.x, kCentre.y - 40});
  EXPECT_EQ(record.Direction, DirectionEnum::Down);
}

TEST_F(TouchInspectorTest, AFingerDownDuringAHoldSkipsTheWholeFrame) {
  auto cow = Box("Cow", {0, 0});
  RunFrames(1);
  inspector->GetOrAddTouchInfo(0).SetSwipeBreakDelay(250);
  SwipeRight({100, 100});
  ASSERT_TRUE(inspector->DelayOn());
  const std::size_t before = seen.size();
  Finger(InputEvent::Kind::FingerDown, kCentre, 9);  // over the cow, with the held id 0
  EXPECT_EQ(seen.size(), before) << "no touch is raised in the skipped frame";
  const TouchInfo& record = inspector->GetOrAddTouchInfo(0);
  EXPECT_EQ(record.Phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(record.StartPosition.x, 100) << "the record is not reset";
  EXPECT_TRUE(inspector->DelayOn());
}

TEST_F(TouchInspectorTest, AnotherFingerMovingDuringAHoldDropsTheHeldEndForGood) {
  Finger(InputEvent::Kind::FingerDown, {900, 600}, 1);  // finger 0 rests
  inspector->GetOrAddTouchInfo(1).SetSwipeBreakDelay(250);
  SwipeRight(kCentre, 2);  // finger 1
  ASSERT_TRUE(inspector->DelayOn());
  Finger(InputEvent::Kind::FingerMove, {905, 600}, 1);
  EXPECT_FALSE(inspector->DelayOn());
  RunFrames(30);
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "touch", "moving"}));
}

TEST_F(TouchInspectorTest, HoldRunningOutLogsEnd) {
  std::vector<std::string> info;
  const int hook = engine::Log::AddHook([&](const std::string& text, const std::string&, engine::LogKind kind) {
    if (kind == engine::LogKind::Info) info.push_back(text);
  });
  engine::Input::PushEvent({InputEvent::Kind::MouseMove, 0, kCentre});
  engine::Input::PushEvent({InputEvent::Kind::MouseDown, 0, kCentre, 0});
  RunFrames(1);
  inspector->GetOrAddTouchInfo(-1).SetSwipeBreakDelay(100);
  for (int step = 1; step <= 4; ++step) {
    engine::Input::PushEvent({InputEvent::Kind::MouseMove, 0, {kCentre.x, kCentre.y + 10.0f * step}});
    RunFrames(1);
  }
  engine::Input::PushEvent({InputEvent::Kind::MouseUp, 0, {kCentre.x, kCentre.y + 40}, 0});
  RunFrames(1);
  EXPECT_EQ(info, (std::vector<std::string>{"Break"}));
  RunFrames(10);
  engine::Log::RemoveHook(hook);
  EXPECT_EQ(info, (std::vector<std::string>{"Break", "End"}));
  EXPECT_EQ(seen.back().event, "touch");
  EXPECT_EQ(inspector->GetOrAddTouchInfo(-1).Direction, DirectionEnum::Up);
}

TEST_F(TouchInspectorTest, EveryRaisedTouchIsTracedWithItsFingerPhaseAndHitPaths) {
  auto cow = Box("Cow", {0, 0});
  RunFrames(1);
  std::vector<nlohmann::json> lines;
  engine::Trace::SetSink([&](const nlohmann::json& line) {
    if (line.value("kind", "") == "touch") lines.push_back(line);
  });
  Finger(InputEvent::Kind::FingerDown, kCentre);
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 300, kCentre.y});
  engine::Trace::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["finger"], 0);
  EXPECT_EQ(lines[0]["phase"], "began");
  EXPECT_EQ(lines[0]["hits"], nlohmann::json::array({"Cow"}));
  EXPECT_EQ(lines[1]["phase"], "ended");
  EXPECT_EQ(lines[1]["hits"], nlohmann::json::array()) << "the end lists what is under the finger at the end";
}

TEST_F(TouchInspectorTest, TagRegistryFindsLiveObjectsByTagPrefixInTagOrder) {
  auto late = Box("Late", {5, 0}, {"canOverlapHouseB"});
  auto early = Box("Early", {6, 0}, {"canOverlapHouseA", "canOverlapHouseA"});
  auto gone = Box("Gone", {7, 0}, {"canOverlapHouseA"});
  engine::Destroy(gone);
  RunFrames(1);
  const auto found = TagSystem::FindObjectsWithTag("canOverlapHouse");
  ASSERT_TRUE(found.has_value());
  std::vector<std::string> names;
  for (const auto& o : *found) names.push_back(o->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Early", "Early", "Late"}));
  EXPECT_FALSE(TagSystem::FindObjectsWithTag("canOverlapHouseA_").has_value());
  EXPECT_TRUE(TouchInspectorHelper::HasTaggableTag(*early, "canOverlapHouseA"));
  EXPECT_FALSE(TouchInspectorHelper::HasTaggableTag(*early, "canOverlapHouse")) << "a whole tag, not a prefix";
}

TEST_F(TouchInspectorTest, HitListsNarrowByTaggableAndByEngineTag) {
  auto first = Box("First", {0, 0}, {"talkBubble"});
  auto second = Box("Second", {0, 0});
  second->SetTag("Player");
  const auto id = [](const std::shared_ptr<engine::GameObject>& o) {
    return static_cast<std::int32_t>(o->transform()->GetInstanceID());
  };
  const std::vector<std::int32_t> hits{id(second), id(first), id(first)};
  EXPECT_EQ(TouchInspectorHelper::WithTaggableTag(hits, "talkBubble"), std::vector<std::int32_t>{id(first)});
  EXPECT_TRUE(TouchInspectorHelper::WithTaggableTag(hits, "nobodyHasThis").empty());
  EXPECT_EQ(TouchInspectorHelper::WithUnityTag(hits, "Player"), std::vector<std::int32_t>{id(second)});
  EXPECT_TRUE(TouchInspectorHelper::WithUnityTag(hits, "NotAProjectTag").empty());
}

TEST_F(TouchInspectorTest, TagsReadFromAFileAreRegisteredWhenTheObjectIsCreatedNotBefore) {
  const auto templates = engine::SceneBuilder::ReadJson(nlohmann::json::parse(R"({"objects": [
      {"name": "Bubble", "components": [{"type": "BoxCollider2D"}, {"type": "Taggable", "Tags": ["singleTouch_p2fromFile"]}]}
  ]})"),
                                                        "tags.json");
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_FALSE(TagSystem::FindObjectsWithTag("singleTouch_p2fromFile").has_value()) << "a template is not created yet";
  engine::Instantiate(templates[0], nullptr);
  const auto found = TagSystem::FindObjectsWithTag("singleTouch_p2fromFile");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ((*found)[0]->Name(), "Bubble(Clone)");
}

}  // namespace
