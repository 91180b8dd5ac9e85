/*
 * Drives TouchInspector with scripted finger and mouse events and checks which touch, moving and
 * swipe events it raises, in what order and with what state. The fixture sets up screen, camera
 * and inspector, and its handlers copy each raised event into one shared list, which the tests
 * compare as plain strings. Finger input goes in one event per frame, because phases, swipe
 * detection and the hold on a lifted finger advance with the frames. Further tests cover choosing
 * colliders by tag, handlers that alter the subscriber list during a raise, trace lines, and the
 * tag registry with the helpers that filter hits.
 */
#include <gtest/gtest.h>

#include <functional>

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

// A copy of the state at the moment of the raise. The handlers get a reference to a record that
// later phases overwrite, so keeping the reference would show the last phase for every entry.
struct Seen {
  std::string event;
  TouchPhase phase;
  bool swipe;
  int finger;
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
    // The events are static while the handlers capture this fixture, so the subscriptions must be
    // kept and dropped again before the fixture is gone.
    subscriptions.push_back(TouchInspector::OnTouch.Subscribe([this](TouchInfo& t) {
      seen.push_back({"touch", t.Phase, t.IsSwipe, t.FingerId()});
    }));
    subscriptions.push_back(TouchInspector::OnSwipe.Subscribe([this](TouchInfo& t) {
      seen.push_back({"swipe", t.Phase, t.IsSwipe, t.FingerId()});
    }));
    subscriptions.push_back(TouchInspector::OnSwipeMoving.Subscribe([this](TouchInfo& t) {
      seen.push_back({"moving", t.Phase, t.IsSwipe, t.FingerId()});
    }));
    RunFrames(1);
  }
  void TearDown() override {
    // Unsubscribes before the engine is torn down, so that nothing raised on the way out reaches
    // the list.
    subscriptions.clear();
    EngineTest::TearDown();
  }
  // Without tags the object gets no Taggable at all, which is the untagged case of the priority
  // test. The collider can be hit only after the next step, so tests that query hits directly run
  // frames first.
  std::shared_ptr<engine::GameObject> Box(const std::string& name, engine::Vector2 at,
                                          std::vector<std::string> tags = {}) {
    auto o = engine::GameObject::Create(name);
    o->transform()->SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::BoxCollider2D>();
    if (!tags.empty()) o->AddComponent<Taggable>()->Tags = tags;  // Awake ran before the tags were set
    if (!tags.empty()) TagSystem::AddGameobjectTags(*o->GetComponent<Taggable>());
    return o;
  }
  // Gives every event a frame of its own, so that a down and an up are seen as separate phases.
  // The platform's finger number is not the id the handlers see: the inspector hands out its own
  // from 0, so the default 7 is reported as 0 when no other finger is down.
  void Finger(InputEvent::Kind kind, engine::Vector2 pixels, std::int64_t platformFinger = 7) {
    engine::Input::PushEvent({kind, platformFinger, pixels});
    RunFrames(1);
  }
  // Down, then four moves of 10 px to the right (a swipe from the third on), then up.
  void SwipeRight(engine::Vector2 from, std::int64_t platformFinger = 7) {
    Finger(InputEvent::Kind::FingerDown, from, platformFinger);
    for (int step = 1; step <= 4; ++step)
      Finger(InputEvent::Kind::FingerMove, {from.x + 10.0f * step, from.y}, platformFinger);
    // Lifts at the spot of the last move, so the up adds nothing to the 40 px path.
    Finger(InputEvent::Kind::FingerUp, {from.x + 40, from.y}, platformFinger);
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& s : seen) out.push_back(s.event);
    return out;
  }
  // Events with their finger ids, from `from` on.
  std::vector<std::string> FingerEvents(std::size_t from = 0) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < seen.size(); ++i)
      out.push_back(seen[i].event + " " + std::to_string(seen[i].finger));
    return out;
  }

  std::shared_ptr<TouchInspector> inspector;
  std::vector<Seen> seen;
  std::vector<engine::Subscription> subscriptions;
};

constexpr engine::Vector2 kCentre{640, 360};

TEST_F(TouchInspectorTest, TapRaisesTouchTwiceAndCountsAsAClickOnWhatWasUnderTheStart) {
  auto cow = Box("Cow", {0, 0});
  // Taken inside the handler and read after the gesture: the record must outlive the raise and
  // still know what lay under the start.
  const TouchInfo* record = nullptr;
  auto recording = TouchInspector::OnTouch.Subscribe([&](TouchInfo& t) { record = &t; });
  Finger(InputEvent::Kind::FingerDown, kCentre);
  Finger(InputEvent::Kind::FingerUp, kCentre);
  recording.Reset();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->IsSwipe);
  EXPECT_TRUE(record->WasOnlyClicked(*cow->transform()));
}

TEST_F(TouchInspectorTest, SwipeIsNoticedOneStepLateAndEndsWithSwipeThenTouch) {
  // The path is 10, 20, 30 and 40 px after the four moves. At 30 the threshold is passed, the
  // fourth move is the first to raise "moving", and the lift raises "swipe" before the closing
  // "touch".
  Finger(InputEvent::Kind::FingerDown, kCentre);
  // Steps of 10 px: the path passes 20 px with the third move, which raises nothing itself.
  for (int step = 1; step <= 4; ++step) Finger(InputEvent::Kind::FingerMove, {kCentre.x + 10.0f * step, kCentre.y});
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 40, kCentre.y});
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "moving", "swipe", "touch"}));
  EXPECT_TRUE(seen.back().swipe);
  const auto& record = inspector->GetOrAddTouchInfo(0);
  EXPECT_EQ(record.Direction, DirectionEnum::Right);
}

// The comparison is strict: 20 px is still a tap, while the 25 px path further down becomes a
// swipe.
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
  // The lowest number after "singleTouch_p" wins and shuts the others out. In the second row the
  // older box wins over the newer untagged one, so a tag beats collider order. In the last row the
  // same kind of tag is ignored because UseTaggable is off, and both boxes are returned.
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
    // The screen centre maps to the world origin, where both boxes lie. The whole list is
    // compared, so the order of the hits counts as well.
    EXPECT_EQ(TouchInspector::GetHitsNames({640, 360, 0}, inspector->UseTaggable, true), expected);
    engine::Destroy(first);
    engine::Destroy(second);
    // Both boxes have to be gone before the next row puts its own in the same place, or they would
    // be hit too.
    RunFrames(1);
  }
}

TEST_F(TouchInspectorTest, SwipeBreakHoldContinuesTheGestureWhenTheFingerComesBack) {
  TouchInfo& record = inspector->GetOrAddTouchInfo(0);
  // The delay belongs to the record of this finger id, not to the inspector, and has to be set
  // before the lift that is to be held.
  record.SetSwipeBreakDelay(250);
  Finger(InputEvent::Kind::FingerDown, kCentre);
  for (int step = 1; step <= 4; ++step) Finger(InputEvent::Kind::FingerMove, {kCentre.x + 10.0f * step, kCentre.y});
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 40, kCentre.y});
  EXPECT_TRUE(inspector->DelayOn());
  // The lift itself is missing from the list: while the hold runs, neither "swipe" nor the closing
  // "touch" is raised.
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "moving"}));
  // Back within the hold: the gesture goes on, and the hold is over.
  Finger(InputEvent::Kind::FingerDown, {kCentre.x + 40, kCentre.y});
  EXPECT_FALSE(inspector->DelayOn());
  Finger(InputEvent::Kind::FingerMove, {kCentre.x + 60, kCentre.y});
  EXPECT_FLOAT_EQ(record.StartPosition.x, kCentre.x);  // the same gesture goes on
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 60, kCentre.y});
  // Thirty frames are 500 ms, twice the hold, so an end still held back after the second lift has
  // come out by now. The second down must not have raised a "touch" of its own.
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
  // Twenty frames in all make 333 ms, past the 250 ms hold, so the end arrives without further
  // input.
  RunFrames(10);
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "moving", "swipe", "touch"}));
}

TEST_F(TouchInspectorTest, MouseIsFingerMinusOneAndMovesFromItsDownFrame) {
  // The move puts the pointer in place before the button goes down, both within one frame.
  engine::Input::PushEvent({InputEvent::Kind::MouseMove, 0, kCentre});
  engine::Input::PushEvent({InputEvent::Kind::MouseDown, 0, kCentre, 0});
  RunFrames(1);
  // The handlers were given Began, yet by the end of the same frame the record already says Moved.
  // Code that polls the record instead of subscribing would miss the start. The motionless move
  // raises no event, which is why only two are listed.
  EXPECT_EQ(inspector->GetOrAddTouchInfo(-1).Phase, TouchPhase::Moved);
  engine::Input::PushEvent({InputEvent::Kind::MouseUp, 0, kCentre, 0});
  RunFrames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"touch", "touch"}));
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
}

// Swipe detection lags one step behind the path. The single 25 px move leaves IsSwipe false, so
// the lift finds nothing to hold and the end is raised at once. Only then is the path judged a
// swipe, hence "swipe" without any "moving" before it.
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
  // The larger path sum picks the axis, the net displacement picks the side, and a displacement of
  // zero counts as Down or Left. In the fourth row 25 against 5 makes it horizontal; x has not
  // changed, so the result is Left although the finger ended 4 higher.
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
    // With the previous point equal to the end the step has no length, so the sums from the table
    // alone decide.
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
  // The new down clears IsSwipe but leaves Direction as it was, so Direction tells something about
  // the current gesture only while IsSwipe is true.
  EXPECT_FALSE(record.IsSwipe);
  EXPECT_EQ(record.Direction, DirectionEnum::Right);
  for (int step = 1; step <= 3; ++step) Finger(InputEvent::Kind::FingerMove, {kCentre.x, kCentre.y - 10.0f * step});
  EXPECT_EQ(record.Direction, DirectionEnum::Right) << "30 px down, not yet judged a swipe";
  // The fourth move acts on the 30 px reached before it. Pixel y grows upwards, so a falling y
  // means Down.
  Finger(InputEvent::Kind::FingerMove, {kCentre.x, kCentre.y - 40});
  EXPECT_EQ(record.Direction, DirectionEnum::Down);
}

TEST_F(TouchInspectorTest, ADifferentFingerDuringAHoldStartsItsOwnGestureAfresh) {
  auto pig = Box("Pig", {-5, 0});
  auto cow = Box("Cow", {0, 0});
  RunFrames(1);
  // Five units left of the centre at 72 pixels a unit is 360 px, which gives x = 280.
  const engine::Vector2 overPig{640 - 5 * 72, 360};
  Finger(InputEvent::Kind::FingerDown, overPig, 1);  // id 0 rests on the pig
  inspector->GetOrAddTouchInfo(1).SetSwipeBreakDelay(250);
  SwipeRight({100, 100}, 2);  // id 1
  ASSERT_TRUE(inspector->DelayOn());
  Finger(InputEvent::Kind::FingerUp, overPig, 1);
  // A new finger takes the free id 0, whose last gesture began on the pig.
  const std::size_t before = seen.size();
  Finger(InputEvent::Kind::FingerDown, kCentre, 3);
  Finger(InputEvent::Kind::FingerUp, kCentre, 3);
  const TouchInfo& record = inspector->GetOrAddTouchInfo(0);
  // The reused id must raise a fresh Began and take a new start point. Had it been treated as the
  // return of a held finger, the down would be missing and the click would still belong to the
  // pig.
  EXPECT_EQ(FingerEvents(before), (std::vector<std::string>{"touch 0", "touch 0"}));
  EXPECT_TRUE(record.WasOnlyClicked(*cow->transform()));
  EXPECT_FALSE(record.WasOnlyClicked(*pig->transform()));
  EXPECT_TRUE(inspector->DelayOn()) << "the other finger's hold runs on";
  // Together with the frames already run this exceeds 250 ms. The down and the lift of the other
  // finger neither ended nor shortened the hold.
  RunFrames(20);
  EXPECT_EQ(FingerEvents(before), (std::vector<std::string>{"touch 0", "touch 0", "swipe 1", "touch 1"}));
}

TEST_F(TouchInspectorTest, AnotherFingersMoveOrHeldEndDeliversTheHeldEndBeforeItGoes) {
  // Set once for both rows, because the delay stays on the record from one gesture to the next.
  inspector->GetOrAddTouchInfo(0).SetSwipeBreakDelay(250);
  inspector->GetOrAddTouchInfo(1).SetSwipeBreakDelay(250);
  struct Case {
    const char* name;
    std::function<void()> otherFinger;  // finger id 1, resting while id 0's end is held, then lifted
    std::vector<std::string> expected;  // from the held end on
  };
  // A move of 5 px, far too short for a swipe, is enough to push out the held end. In the second
  // row the end of id 0 comes before the first "moving 1", and id 1 then waits out a hold of its
  // own. In both rows the events of the two gestures never interleave.
  const Case cases[] = {
      {"a move",
       [&] {
         Finger(InputEvent::Kind::FingerMove, {905, 600}, 11);
         Finger(InputEvent::Kind::FingerUp, {905, 600}, 11);
       },
       {"swipe 0", "touch 0", "touch 1"}},
      {"a held end of its own",
       [&] {
         for (int step = 1; step <= 4; ++step) Finger(InputEvent::Kind::FingerMove, {900.0f + 10 * step, 600}, 11);
         Finger(InputEvent::Kind::FingerUp, {940, 600}, 11);
       },
       {"swipe 0", "touch 0", "moving 1", "swipe 1", "touch 1"}},
  };
  for (const auto& c : cases) {
    seen.clear();
    Finger(InputEvent::Kind::FingerDown, kCentre, 10);     // id 0
    Finger(InputEvent::Kind::FingerDown, {900, 600}, 11);  // id 1 rests
    for (int step = 1; step <= 4; ++step)
      Finger(InputEvent::Kind::FingerMove, {kCentre.x + 10.0f * step, kCentre.y}, 10);
    Finger(InputEvent::Kind::FingerUp, {kCentre.x + 40, kCentre.y}, 10);
    ASSERT_TRUE(inspector->DelayOn()) << c.name;
    const std::size_t held = seen.size();
    c.otherFinger();
    // Also lets the hold of id 1 run out, so that nothing is left over for the next row.
    RunFrames(30);
    EXPECT_EQ(FingerEvents(held), c.expected) << c.name;
  }
}

TEST_F(TouchInspectorTest, ACancelledTouchReachesTheHandlersButIsNoTap) {
  auto cow = Box("Cow", {0, 0});
  RunFrames(1);
  Finger(InputEvent::Kind::FingerDown, kCentre);
  Finger(InputEvent::Kind::FingerCancel, kCentre);
  ASSERT_EQ(Events(), (std::vector<std::string>{"touch", "touch"}));
  EXPECT_EQ(seen[1].phase, TouchPhase::Canceled);
  // The finger went down and was taken away over the cow without moving, so only the phase keeps
  // this from being a click.
  EXPECT_FALSE(inspector->GetOrAddTouchInfo(0).WasOnlyClicked(*cow->transform()));
}

// A scene component on the touch events the usual way, with something to do on each touch.
class TouchCounter : public engine::Component {
 public:
  // The subscription lasts from enable to disable, so deactivating the object takes the counter
  // off the list.
  void OnEnable() override {
    _onTouch = TouchInspector::OnTouch.Subscribe(*this, &TouchCounter::TouchInspector_OnTouch);
  }
  void OnDisable() override { _onTouch.Reset(); }
  void TouchInspector_OnTouch(TouchInfo&) {
    // Counts before calling out, so that the callback reads 1 during the first touch.
    ++touches;
    if (onTouch) onTouch();
  }
  int touches = 0;
  std::function<void()> onTouch;

 private:
  engine::Subscription _onTouch;
};

TEST_F(TouchInspectorTest, HandlersChangingTheListDuringARaiseSeeTheListAsTheRaiseBegan) {
  struct Case {
    const char* name;
    std::function<void(TouchCounter& first, const std::shared_ptr<engine::GameObject>& second)> onFirstTouch;
    int secondTouches;  // of the two raised by a tap
    int addedTouches;   // of a counter the first one adds on its first touch
  };
  // A tap raises two touches, the first counter running before the second. A destroyed counter is
  // skipped even in the running raise, giving 0. A deactivated one is still called in that raise
  // and is missing from the next, giving 1. An added one misses the raise it was added in and gets
  // only the lift, also 1.
  const Case cases[] = {
      {"the first destroys the second", [](TouchCounter&, const auto& second) { engine::Destroy(second); }, 0, 0},
      {"the first destroys its own object",
       [](TouchCounter& first, const auto&) { engine::Destroy(first.OwnerOrNull()); }, 2, 0},
      {"the first deactivates the second", [](TouchCounter&, const auto& second) { second->SetActive(false); }, 1, 0},
      {"the first adds a counter", [](TouchCounter&, const auto&) {}, 2, 1},
  };
  for (const auto& c : cases) {
    auto firstObject = engine::GameObject::Create("First");
    auto secondObject = engine::GameObject::Create("Second");
    auto first = firstObject->AddComponent<TouchCounter>();
    auto second = secondObject->AddComponent<TouchCounter>();
    std::shared_ptr<TouchCounter> added;
    // The function is stored in the counter itself, so capturing its shared pointer by value would
    // make the counter own itself and never be freed.
    first->onTouch = [&, firstRaw = first.get()] {
      // Changes the list on the down only; the lift then shows what the change left behind.
      if (firstRaw->touches != 1) return;
      c.onFirstTouch(*firstRaw, secondObject);
      if (c.addedTouches) added = engine::GameObject::Create("Added")->AddComponent<TouchCounter>();
    };
    Finger(InputEvent::Kind::FingerDown, kCentre);
    Finger(InputEvent::Kind::FingerUp, kCentre);
    EXPECT_EQ(second->touches, c.secondTouches) << c.name;
    if (added) {
      EXPECT_EQ(added->touches, c.addedTouches) << c.name << ": not in the raise it was added in";
    }
    for (const auto& o : {firstObject, secondObject}) engine::Destroy(o);
    if (added) engine::Destroy(added->OwnerOrNull());
    RunFrames(1);
  }
}

TEST_F(TouchInspectorTest, HoldRunningOutLogsEnd) {
  std::vector<std::string> info;
  // The hook captures a local vector and must be removed before the test returns.
  const int hook = engine::Log::AddHook([&](const std::string& text, const std::string&, engine::LogKind kind) {
    if (kind == engine::LogKind::Info) info.push_back(text);
  });
  engine::Input::PushEvent({InputEvent::Kind::MouseMove, 0, kCentre});
  engine::Input::PushEvent({InputEvent::Kind::MouseDown, 0, kCentre, 0});
  RunFrames(1);
  // Set after the down and before the lift, which is when the delay matters.
  inspector->GetOrAddTouchInfo(-1).SetSwipeBreakDelay(100);
  for (int step = 1; step <= 4; ++step) {
    engine::Input::PushEvent({InputEvent::Kind::MouseMove, 0, {kCentre.x, kCentre.y + 10.0f * step}});
    RunFrames(1);
  }
  engine::Input::PushEvent({InputEvent::Kind::MouseUp, 0, {kCentre.x, kCentre.y + 40}, 0});
  RunFrames(1);
  // "Break" is logged when the hold begins and "End" when it runs out. Ten frames are 166 ms
  // against a hold of 100 ms.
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
    // Other kinds of trace lines may come through the same sink and would spoil the count.
    if (line.value("kind", "") == "touch") lines.push_back(line);
  });
  Finger(InputEvent::Kind::FingerDown, kCentre);
  // 300 px are a little over four units, which takes the finger off the cow.
  Finger(InputEvent::Kind::FingerUp, {kCentre.x + 300, kCentre.y});
  // The sink writes to a local vector, so it is taken out before that goes away.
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
  // The repeated tag is registered twice, and the search below returns the object once per entry.
  auto early = Box("Early", {6, 0}, {"canOverlapHouseA", "canOverlapHouseA"});
  auto gone = Box("Gone", {7, 0}, {"canOverlapHouseA"});
  engine::Destroy(gone);
  RunFrames(1);
  const auto found = TagSystem::FindObjectsWithTag("canOverlapHouse");
  ASSERT_TRUE(found.has_value());
  std::vector<std::string> names;
  for (const auto& o : *found) names.push_back(o->Name());
  // Ordered by tag and not by registration: "Late" was registered first but has the greater tag.
  EXPECT_EQ(names, (std::vector<std::string>{"Early", "Early", "Late"}));
  // No match gives an empty optional rather than an empty list. The stored tag has to begin with
  // the searched text, so a search text longer than the tag finds nothing.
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
  // The first box is listed twice on purpose: the filtered list must name it once.
  const std::vector<std::int32_t> hits{id(second), id(first), id(first)};
  EXPECT_EQ(TouchInspectorHelper::WithTaggableTag(hits, "talkBubble"), std::vector<std::int32_t>{id(first)});
  EXPECT_TRUE(TouchInspectorHelper::WithTaggableTag(hits, "nobodyHasThis").empty());
  EXPECT_EQ(TouchInspectorHelper::WithUnityTag(hits, "Player"), std::vector<std::int32_t>{id(second)});
  // An engine tag unknown to the project yields an empty list instead of an error.
  EXPECT_TRUE(TouchInspectorHelper::WithUnityTag(hits, "NotAProjectTag").empty());
}

TEST_F(TouchInspectorTest, TagsReadFromAFileAreRegisteredWhenTheObjectIsCreatedNotBefore) {
  const auto templates = engine::SceneBuilder::ReadJson(nlohmann::json::parse(R"({"objects": [
      {"name": "Bubble", "components": [{"type": "BoxCollider2D"}, {"type": "Taggable", "Tags": ["singleTouch_p2fromFile"]}]}
  ]})"),
                                                        "tags.json");
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_FALSE(TagSystem::FindObjectsWithTag("singleTouch_p2fromFile").has_value()) << "a template is not created yet";
  // Here the tags are already in the template when the copy is created, so it registers itself,
  // unlike the objects from Box, which need the explicit call.
  engine::Instantiate(templates[0], nullptr);
  const auto found = TagSystem::FindObjectsWithTag("singleTouch_p2fromFile");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ((*found)[0]->Name(), "Bubble(Clone)");
}

}  // namespace
