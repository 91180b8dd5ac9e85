/*
 * Plays JSON input scripts through ScriptedInput and checks what the game sees in each frame,
 * along with the trace entries and warnings they leave. Tests that play a script load it with
 * Play() and then step through Frame(), so the first Frame() call is frame 1 of the script. The
 * parameterised cases at the end run no frames: they write a faulty file, load it by path and
 * check the message of the InputFileError.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <map>

#include "input_fixture.hpp"
#include "support/temp_path.hpp"

namespace engine::test {
namespace {

using P = TouchPhase;
using Touches = std::vector<SeenTouch>;

class ScriptedInputTest : public InputTest {};

TEST_F(ScriptedInputTest, TapIsATouchThatBeginsAndEndsInConsecutiveFrames) {
  Play(R"([{"at_ms": 50, "tap": [100, 200]}, {"at_ms": 500, "tap": [300, 40]}])");
  int frame = 0;
  std::map<int, Touches> seen;
  // Only frames with touches are kept, so comparing the whole map also proves that the frames
  // between the taps are empty. Keys count from 0: 50 ms at 60 frames a second is 3 frames, which
  // is key 2.
  for (; frame < 40; ++frame)
    if (auto t = Frame(); !t.empty()) seen[frame] = t;
  // 60 frames a second: 50 ms is due in the third frame, 500 ms in the thirtieth.
  const std::map<int, Touches> expected = {{2, {{0, P::Began, {100, 200}}}},
                                           {3, {{0, P::Ended, {100, 200}}}},
                                           {29, {{0, P::Began, {300, 40}}}},
                                           {30, {{0, P::Ended, {300, 40}}}}};
  EXPECT_EQ(seen, expected);
  const auto inputs = TraceOf("input");
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0]["action"], "tap");
  // The trace keeps the target as the script wrote it, here whole numbers, and next to it the
  // position as floats. For a named target the two differ: the name stays in "target".
  EXPECT_EQ(inputs[0]["target"], nlohmann::json::parse("[100, 200]"));
  EXPECT_EQ(inputs[0]["pos"], nlohmann::json::parse("[100.0, 200.0]"));
}

TEST_F(ScriptedInputTest, NamedTargetsGoThroughTheResolverAndAMissingOneIsSkippedWithAWarning) {
  ScriptedInput::SetTargetResolver([](const std::string& name) -> std::optional<Vector2> {
    if (name == "Farm/Cow") return Vector2(640, 360);
    return std::nullopt;
  });
  Play(R"([{"at_frame": 1, "tap": "Ghost"}, {"at_frame": 2, "tap": "Farm/Cow"}])");
  // The missing name is met in frame 1 and costs only its own event; the tap of frame 2 still
  // plays.
  EXPECT_EQ(Frame(), Touches{});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no active object 'Ghost'"), std::string::npos) << warnings[0];
  EXPECT_EQ(Frame(), (Touches{{0, P::Began, {640, 360}}}));
  const auto inputs = TraceOf("input");
  // A skipped event leaves no input trace, so the one entry is the tap that found its object.
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0]["target"], "Farm/Cow");
}

TEST_F(ScriptedInputTest, AnObjectOffScreenIsAWarningAndTouchesNothing) {
  ScriptedInput::SetTargetResolver([](const std::string& name) -> std::optional<Vector2> {
    // One point lies left of x = 0, the other at y = 720, which already counts as outside. Other
    // names, such as Cow, resolve to a point on the screen.
    if (name == "Left") return Vector2(-30, 360);
    if (name == "Above") return Vector2(640, 720);
    return Vector2(640, 360);
  });
  Play(R"([{"at_frame": 1, "tap": "Left"}, {"at_frame": 1, "drag": {"from": "Cow", "to": "Above", "ms": 50}},
           {"at_frame": 1, "touch": {"finger": 1, "phase": "began", "pos": "Above"}}])");
  // The drag would last 50 ms, about three frames, so six frames are enough to show a touch that
  // began in spite of the warning.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Frame(), Touches{});
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("'Left' is off screen at [-30.0,360.0] for the scripted tap"), std::string::npos)
      << warnings[0];
  // The start of the drag is on screen and only its end is not. The drag is dropped as a whole,
  // not begun and then cut short.
  EXPECT_NE(warnings[1].find("'Above' is off screen"), std::string::npos) << warnings[1];
  EXPECT_TRUE(TraceOf("input").empty());
}

TEST_F(ScriptedInputTest, DragMovesEveryFrameAlongItsLineThenLifts) {
  Play(R"([{"at_frame": 1, "drag": {"from": [0, 100], "to": [120, 100], "ms": 100}}])");
  std::vector<SeenTouch> path;
  // The touches of all frames are joined into one path; twelve frames leave room beyond the eight
  // that the drag takes.
  for (int i = 0; i < 12; ++i)
    for (const auto& t : Frame()) path.push_back(t);
  ASSERT_GE(path.size(), 4u);
  EXPECT_EQ(path.front(), (SeenTouch{0, P::Began, {0, 100}}));
  EXPECT_EQ(path.back(), (SeenTouch{0, P::Ended, {120, 100}}));
  // 100 ms at 60 frames a second: six moves, each further along, the last one at the end.
  ASSERT_EQ(path.size(), 8u);
  // The first and last entries are the began and the ended, so the loop covers the six moves
  // between them: 0.1 s times 60 frames. Each must lie further right than the entry before it, the
  // first one further than the start.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    EXPECT_EQ(path[i].phase, P::Moved) << i;
    EXPECT_GT(path[i].position.x, path[i - 1].position.x) << i;
  }
  // The last move already reaches the end point, so the lift that follows adds no movement.
  EXPECT_EQ(path[path.size() - 2].position, Vector2(120, 100));
}

// Script fingers name fingers; the game sees the platform's small ids, lowest free first.
TEST_F(ScriptedInputTest, RawTouchesOfSeveralFingersKeepDistinctSmallIds) {
  // Finger 5 gets id 0 and finger 7 id 1. Finger 5 ends in frame 3, so finger 9 takes id 0 in
  // frame 4 but is listed after id 1: the list follows the order in which touches began, not their
  // ids. A finger without an event in a frame shows as stationary.
  Play(R"([
    {"at_frame": 1, "touch": {"finger": 5, "phase": "began", "pos": [10, 10]}},
    {"at_frame": 1, "touch": {"finger": 7, "phase": "began", "pos": [20, 20]}},
    {"at_frame": 2, "touch": {"finger": 7, "phase": "moved", "pos": [25, 20]}},
    {"at_frame": 3, "touch": {"finger": 5, "phase": "ended", "pos": [10, 10]}},
    {"at_frame": 4, "touch": {"finger": 9, "phase": "began", "pos": [30, 30]}},
    {"at_frame": 5, "touch": {"finger": 7, "phase": "cancelled", "pos": [25, 20]}}
  ])");
  const std::vector<Touches> expected = {
      {{0, P::Began, {10, 10}}, {1, P::Began, {20, 20}}},
      {{0, P::Stationary, {10, 10}}, {1, P::Moved, {25, 20}}},
      {{0, P::Ended, {10, 10}}, {1, P::Stationary, {25, 20}}},
      {{1, P::Stationary, {25, 20}}, {0, P::Began, {30, 30}}},
      {{1, P::Canceled, {25, 20}}, {0, P::Stationary, {30, 30}}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Frame(), expected[i]) << "frame " << i + 1;
}

TEST_F(ScriptedInputTest, MouseAndBackKeyArriveAsRealInputDoes) {
  // The up event names no position, so the pointer must stay at the [50, 60] of the down. Frame 2
  // has no event and shows the button as held.
  Play(R"([
    {"at_frame": 1, "mouse": {"button": "down", "pos": [50, 60]}},
    {"at_frame": 3, "mouse": {"button": "up"}},
    {"at_frame": 4, "key": "back"}
  ])");
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(TraceOf("key").size(), 1u);
  // Three script events ran: down, up and key. The back key counts here and also has the "key"
  // entry of its own checked above.
  EXPECT_EQ(TraceOf("input").size(), 3u);
}

TEST_F(ScriptedInputTest, EngineInitStartsWithoutTheOldScript) {
  Play(R"([{"at_frame": 2, "tap": [1, 1]}])");
  // The script is loaded before Init and its tap would be due in frame 2. Four empty frames show
  // that Init dropped it and did not just delay it by a frame or two.
  Engine::Init(ClockKind::Virtual);
  SceneManager::CreateEmptyScene("Test");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Frame(), Touches{});
}

// Both pointers refer to string literals, which live as long as the program, so the cases can be
// copied freely.
struct BadFile {
  const char* text;
  const char* error;  // expected in the message after the file name
};

// Uses no engine fixture, since a faulty file is refused while it loads and no frame has to run.
class BadInputFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadInputFileTest, IsRejectedWithFileEventAndFault) {
  // A file of its own per case: ctest runs the cases in parallel processes.
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The name of a parameterised test ends in a slash and the case number, as in
  // "IsRejectedWithFileEventAndFault/3". In a path the slash would name a directory that does not
  // exist.
  std::replace(name.begin(), name.end(), '/', '_');
  const std::string path = testing_support::UniqueTempPath("bad_input_" + name + ".json").string();
  {
    // The block closes the stream, and so flushes the text, before Load opens the same path.
    std::ofstream out(path);
    out << GetParam().text;
  }
  try {
    ScriptedInput::Load(path);
    ADD_FAILURE() << "accepted " << GetParam().text;
  } catch (const InputFileError& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the path.
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().error), std::string::npos) << message;
  }
  std::remove(path.c_str());
}

// The expected texts are fragments, found anywhere in the message, and "events[1]" counts from 0.
// The number cases fail at different stages: 1e300 fits a double and is refused by the range
// check, while 1e999 does not and is already refused as JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputFileTest,
    ::testing::Values(
        BadFile{R"({"events": [)", "not valid JSON"},
        BadFile{R"([{"at_ms": 0, "tap": [1, 1]}])", "expected {\"events\""},
        BadFile{R"({"events": [{"at_ms": 0, "tap": [1, 1]}, 3]})", "events[1]: expected an object"},
        BadFile{R"({"events": [{"tap": [1, 1]}]})", "events[0]: needs 'at_ms' or 'at_frame'"},
        BadFile{R"({"events": [{"at_ms": 0, "at_frame": 1, "tap": [1, 1]}]})", "has both"},
        BadFile{R"({"events": [{"at_ms": -5, "tap": [1, 1]}]})", "'at_ms' must be"},
        BadFile{R"({"events": [{"at_frame": 1.5, "tap": [1, 1]}]})", "'at_frame' must be"},
        BadFile{R"({"events": [{"at_ms": 0}]})", "needs one action"},
        BadFile{R"({"events": [{"at_ms": 0, "tap": [1, 1], "key": "back"}]})",
                "more than one action ('tap' and 'key')"},
        BadFile{R"({"events": [{"at_ms": 0, "tpa": [1, 1]}]})", "unknown field 'tpa'"},
        BadFile{R"({"events": [{"at_ms": 0, "tap": [1]}]})", "'tap' must be an object name or path, or [x, y]"},
        BadFile{R"({"events": [{"at_ms": 0, "tap": ""}]})", "'tap' must be"},
        BadFile{R"({"events": [{"at_ms": 0, "drag": {"from": [0, 0], "to": [1, 1]}}]})", "'drag' needs 'ms'"},
        BadFile{R"({"events": [{"at_ms": 0, "drag": {"from": [0, 0], "to": true, "ms": 9}}]})", "'to' must be"},
        BadFile{R"({"events": [{"at_ms": 0, "touch": {"finger": 0, "phase": "stationary", "pos": [1, 1]}}]})",
                "'phase' of 'touch'"},
        BadFile{R"({"events": [{"at_ms": 0, "touch": {"finger": -1, "phase": "began", "pos": [1, 1]}}]})",
                "'finger' of 'touch'"},
        BadFile{R"({"events": [{"at_ms": 0, "touch": {"finger": 0, "phase": "began"}}]})", "'touch' needs 'pos'"},
        BadFile{R"({"events": [{"at_ms": 0, "mouse": {"button": "left", "pos": [1, 1]}}]})", "'button' of 'mouse'"},
        BadFile{R"({"events": [{"at_ms": 0, "mouse": {"button": "down"}}]})", "'mouse' down needs 'pos'"},
        BadFile{R"({"events": [{"at_ms": 0, "key": "home"}]})", "'key' must be \"back\""},
        BadFile{R"({"events": [{"at_ms": 0, "drag": {"from": [0, 0], "to": [1e30, 5], "ms": 9}}]})",
                "events[0]: 'to' must lie within 100000 pixels"},
        BadFile{R"({"events": [{"at_ms": 0, "tap": [5, -1e6]}]})", "'tap' must lie within"},
        BadFile{R"({"events": [{"at_ms": 0, "touch": {"finger": 0, "phase": "began", "pos": [2e5, 0]}}]})",
                "'pos' must lie within"},
        BadFile{R"({"events": [{"at_ms": 1e300, "tap": [1, 1]}]})", "'at_ms' must be a number of milliseconds from 0"},
        BadFile{R"({"events": [{"at_frame": 10000000000, "tap": [1, 1]}]})", "'at_frame' must be a whole number from"},
        BadFile{R"({"events": [{"at_ms": 0, "drag": {"from": [0, 0], "to": [1, 1], "ms": 1e12}}]})",
                "'ms' of 'drag' must be"},
        BadFile{R"({"events": [{"at_ms": 1e999, "tap": [1, 1]}]})", "not valid JSON"}));

TEST(InputFile, MissingFileIsAClearError) {
  try {
    ScriptedInput::Load("/nonexistent/input.json");
    FAIL();
  } catch (const InputFileError& e) {
    // The whole text is compared here: no event was read, so the message has no index to give,
    // just the path and the reason.
    EXPECT_STREQ(e.what(), "/nonexistent/input.json: cannot be read");
  }
}

}  // namespace
}  // namespace engine::test
