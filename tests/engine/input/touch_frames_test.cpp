/*
 * Pushes raw input events straight into Input and checks how they are spread over frames. Events
 * queued between two frames are not merged when that would hide something: a down and an up, or
 * two presses of a key, show in successive frames. The tests also pin down how platform fingers
 * become small ids, when an id is free again, and what happens above the touch limit.
 */
#include <gtest/gtest.h>

#include "input_fixture.hpp"

namespace engine::test {
namespace {

using K = InputEvent::Kind;
using P = TouchPhase;
using Touches = std::vector<SeenTouch>;

class TouchFramesTest : public InputTest {};

TEST_F(TouchFramesTest, DownAndUpBetweenTwoFramesShowBeganThenEnded) {
  Input::PushEvent(FingerEvent(K::FingerDown, 77, {10, 20}));
  Input::PushEvent(FingerEvent(K::FingerUp, 77, {10, 20}));
  EXPECT_EQ(Frame(), (Touches{{0, P::Began, {10, 20}}}));
  // Both events were queued before the first frame; the up is held back so that the game sees the
  // touch begin.
  EXPECT_EQ(Frame(), (Touches{{0, P::Ended, {10, 20}}}));
  EXPECT_EQ(Frame(), Touches{});
}

// Moves that arrive with the down must not move the start point; they show in the next frame.
TEST_F(TouchFramesTest, MovesQueuedWithTheDownKeepTheStartPointAndSumTheirDelta) {
  Input::PushEvent(FingerEvent(K::FingerDown, 1, {10, 10}));
  Input::PushEvent(FingerEvent(K::FingerMove, 1, {15, 10}));
  Input::PushEvent(FingerEvent(K::FingerMove, 1, {20, 12}));
  EXPECT_EQ(Frame(), (Touches{{0, P::Began, {10, 10}}}));
  EXPECT_EQ(Frame(), (Touches{{0, P::Moved, {20, 12}}}));
  // Two moves are shown as one, with the delta counted from the start point: 5 + 5 across and 0 +
  // 2 up.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 2));
  EXPECT_EQ(Frame(), (Touches{{0, P::Stationary, {20, 12}}}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  Input::PushEvent(FingerEvent(K::FingerCancel, 1, {20, 12}));
  EXPECT_EQ(Frame(), (Touches{{0, P::Canceled, {20, 12}}}));
}

TEST_F(TouchFramesTest, FingersGetTheLowestFreeSmallIdAndFreedIdsComeBack) {
  Input::PushEvent(FingerEvent(K::FingerDown, 5001, {1, 1}));
  Input::PushEvent(FingerEvent(K::FingerDown, 9002, {2, 2}));
  EXPECT_EQ(Frame(), (Touches{{0, P::Began, {1, 1}}, {1, P::Began, {2, 2}}}));
  Input::PushEvent(FingerEvent(K::FingerUp, 5001, {1, 1}));
  EXPECT_EQ(Frame(), (Touches{{0, P::Ended, {1, 1}}, {1, P::Stationary, {2, 2}}}));
  Input::PushEvent(FingerEvent(K::FingerDown, 3003, {3, 3}));
  // The new finger takes the freed id 0 but goes to the end of the list, so a touch's index is not
  // its id.
  EXPECT_EQ(Frame(), (Touches{{1, P::Stationary, {2, 2}}, {0, P::Began, {3, 3}}}));
}

// The id of a finger lifted in this frame is still shown as ended, so a new finger in the
// same frame cannot take it.
TEST_F(TouchFramesTest, AnIdIsFreeOnlyAfterTheFrameThatShowsItsEnd) {
  Input::PushEvent(FingerEvent(K::FingerDown, 1, {1, 1}));
  Frame();
  Input::PushEvent(FingerEvent(K::FingerUp, 1, {1, 1}));
  Input::PushEvent(FingerEvent(K::FingerDown, 2, {2, 2}));
  EXPECT_EQ(Frame(), (Touches{{0, P::Ended, {1, 1}}, {1, P::Began, {2, 2}}}));
}

TEST_F(TouchFramesTest, MoreThanTenFingersAreIgnoredAndLeaveNoTrace) {
  // Platform fingers 100 to 109 take ids 0 to 9; 110 to 114 find no free id and are dropped.
  for (int f = 0; f < 15; ++f) Input::PushEvent(FingerEvent(K::FingerDown, 100 + f, {float(f), 0}));
  Frame();
  ASSERT_EQ(Input::TouchCount(), Input::kMaxTouches);
  for (int i = 0; i < Input::kMaxTouches; ++i) EXPECT_EQ(Input::GetTouch(i).fingerId, i);
  // The dropped fingers send moves and ups as well. These must neither add touches nor disturb the
  // ten that are tracked, each of which goes straight to ended although a move came first.
  for (int f = 0; f < 15; ++f) {
    Input::PushEvent(FingerEvent(K::FingerMove, 100 + f, {float(f), 5}));
    Input::PushEvent(FingerEvent(K::FingerUp, 100 + f, {float(f), 5}));
  }
  Frame();
  ASSERT_EQ(Input::TouchCount(), Input::kMaxTouches);
  for (int i = 0; i < Input::kMaxTouches; ++i) EXPECT_EQ(Input::GetTouch(i).phase, P::Ended);
  EXPECT_EQ(Frame(), Touches{});
  // With no touches even index 0 is out of range, and the call throws instead of returning an
  // empty touch.
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  // An ignored finger that comes back is a new finger.
  Input::PushEvent(FingerEvent(K::FingerDown, 114, {7, 7}));
  EXPECT_EQ(Frame(), (Touches{{0, P::Began, {7, 7}}}));
}

TEST_F(TouchFramesTest, MouseButtonEdgesEachGetAFrame) {
  struct Expected {
    bool down, held, up;
  };
  auto mouse = [](K kind, Vector2 pos) {
    InputEvent e;
    e.kind = kind;
    e.position = pos;
    return e;
  };
  // A click faster than a frame still shows the down and the up in frames of their own.
  Input::PushEvent(mouse(K::MouseDown, {30, 40}));
  Input::PushEvent(mouse(K::MouseUp, {31, 41}));
  // In the frame of the down the button is also held; in the frame of the up it no longer is. The
  // third row shows that the up lasts one frame.
  const Expected fastClick[] = {{true, true, false}, {false, false, true}, {false, false, false}};
  for (const auto& e : fastClick) {
    Frame();
    EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
    EXPECT_EQ(Input::GetMouseButton(0), e.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
  }
  EXPECT_EQ(Input::MousePosition(), Vector2(31, 41));

  Input::PushEvent(mouse(K::MouseDown, {1, 2}));
  Frame();
  Input::PushEvent(mouse(K::MouseMove, {5, 6}));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(5, 6));
  // The events name no button and act on button 0, so button 1 stays up; nor does the mouse create
  // touches.
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(TouchFramesTest, BackKeyIsDownForOneFramePerPressAndTraced) {
  InputEvent back;
  back.kind = K::KeyDown;
  back.key = KeyCode::Escape;
  Input::PushEvent(back);
  Input::PushEvent(back);
  // Two presses queued together take a frame each, so neither is lost; the third frame has none
  // left.
  const bool expected[] = {true, true, false};
  for (bool down : expected) {
    Frame();
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), down);
  }
  const auto keys = TraceOf("key");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0]["key"], "back");
  // The trace gives each press the frame in which the game saw it, not the moment it was queued,
  // so the two are one frame apart.
  EXPECT_EQ(keys[1]["frame"].get<int>(), keys[0]["frame"].get<int>() + 1);
}

}  // namespace
}  // namespace engine::test
