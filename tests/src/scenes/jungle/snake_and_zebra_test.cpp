/*
 * Tests the tap animations of the snake and the zebra, which both stay busy until a fixed time and
 * their click sound are over. The clip is a parameter of the JSON builders, so the same test runs
 * with different clip lengths and works out the expected end from the longer of the two times. For
 * the snake the open eyes mark that end; for the zebra it is the moment when a new tap plays the
 * sound again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "jungle_fixture.hpp"
#include "src/scenes/jungle/snake_controller.hpp"
#include "src/scenes/jungle/zebra_controller.hpp"

namespace {

using jungle_test::kFrameMs;

nlohmann::json Snake(const std::string& clip) {
  auto snake = nlohmann::json::parse(R"({"name": "Snake", "components": [
      {"type": "Animator", "Controller": "anim/jungle_tap"}, {"type": "SnakeController"}],
    "children": [{"name": "SnakeEyeOpen", "components": [{"type": "SpriteRenderer"}],
      "children": [{"name": "Shine", "components": [{"type": "SpriteRenderer"}]}]}]})");
  // The controller is the second entry of the component list, so this index depends on the order
  // in the JSON above.
  snake["components"][1]["OnClickSound"] = clip;
  return snake;
}

nlohmann::json Zebra(const std::string& clip) {
  auto zebra = nlohmann::json::parse(R"({"name": "Zebra", "components": [
      {"type": "Animator", "Controller": "anim/jungle_tap"}, {"type": "ZebraController"}]})");
  zebra["components"][1]["OnClickSound"] = clip;
  return zebra;
}

class SnakeAndZebraTest : public jungle_test::JungleTest {
 protected:
  static bool EyesShown(const std::shared_ptr<engine::GameObject>& snake) {
    const auto eyes = snake->transform()->Find("SnakeEyeOpen");
    const auto shine = eyes->Find("Shine");
    const bool open = eyes->gameObject()->GetComponent<engine::SpriteRenderer>()->Enabled();
    // Checked on each call, so every test that looks at the eyes also verifies that the shine
    // never differs from them.
    EXPECT_EQ(open, shine->gameObject()->GetComponent<engine::SpriteRenderer>()->Enabled())
        << "eyes and shine together";
    return open;
  }
  // When the snake's eyes first showed again after `fromMs`; -1 when they did not.
  double EyesOpenAt(const std::shared_ptr<engine::GameObject>& snake, double fromMs, double forMs) {
    // Bounds the wait, so eyes that stay shut give -1 instead of an endless loop. The answer is
    // exact only to a frame.
    const double until = NowMs() + forMs;
    while (NowMs() < until) {
      RunFrames(1);
      if (EyesShown(snake)) return NowMs() - fromMs;
    }
    return -1;
  }
};

// The eyes open again only when both the hiss and 3400 ms are over.
TEST_F(SnakeAndZebraTest, TheSnakesEyesStayShutForTheLongerOfItsClipAnd3400Ms) {
  for (const std::string clip : {"audio/snake", "audio/rain"}) {
    SCOPED_TRACE(clip);
    auto snake = Build(Snake(clip));
    ASSERT_TRUE(EyesShown(snake));
    const double start = NowMs();
    Tap({Id(snake)});
    EXPECT_FALSE(EyesShown(snake));
    EXPECT_EQ(What(), (std::vector<std::string>{"Snake(Clone):Main", "sound:" + clip}));
    Tap({Id(snake)});  // one animation at a time
    EXPECT_EQ(Count("Snake(Clone):Main"), 1);
    const double openAt = EyesOpenAt(snake, start, 12000);
    // A clip of 2000 ms would give 3400 ms, one of 5000 ms would give 5000 ms.
    EXPECT_NEAR(openAt, std::max(3400.0, LengthMs(clip)), 3 * kFrameMs);
    EXPECT_EQ(What().back(), "Snake(Clone):Empty");
    engine::Destroy(snake);
    RunFrames(1);
    lines.clear();
  }
}

TEST_F(SnakeAndZebraTest, ASnakeDestroyedWithItsEyesShutEndsQuietly) {
  auto snake = Build(Snake("audio/snake"));
  Tap({Id(snake)});
  RunMs(500);
  engine::Destroy(snake);
  RunFrames(1);
  snake.reset();
  // Runs to about 4500 ms after the tap, past the 3400 ms at which the eyes would have opened.
  RunMs(4000);
  EXPECT_EQ(Count("Snake(Clone):Empty"), 0);
  EXPECT_TRUE(logged.empty()) << testing::PrintToString(logged);
}

// Back to "Empty" after 1300 ms, busy until the clip ends as well; the clip at 0.3.
TEST_F(SnakeAndZebraTest, TheZebraNods1300MsAndStaysBusyUntilItsClipEnds) {
  for (const std::string clip : {"audio/click", "audio/zebra"}) {
    SCOPED_TRACE(clip);
    std::vector<double> volumes;
    // This sink stores the bare state name without the object's path, which is why the search
    // below is for "Empty" alone.
    engine::Trace::SetSink([&](const nlohmann::json& line) {
      if (line["kind"] == "sound_played") volumes.push_back(line["volume"].get<double>());
      if (line["kind"] == "anim_state") lines.push_back({line["state"].get<std::string>(), NowMs()});
    });
    auto zebra = Build(Zebra(clip));
    auto controller = zebra->GetComponent<ZebraController>();
    const double start = NowMs();
    Tap({Id(zebra)});
    EXPECT_EQ(controller->OnClickSoundVolume, 0.3f);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_NEAR(volumes[0], 0.3, 1e-6);
    // Inside the 1300 ms nod, so the zebra is busy whatever the length of its clip.
    RunMs(700);
    Tap({Id(zebra)});
    EXPECT_EQ(volumes.size(), 1u) << "still busy";
    // Waits only for what is left of the longer time. With a clip of 2000 ms and 700 ms gone, that
    // is 1300 ms plus three frames.
    RunMs(std::max(1300.0, LengthMs(clip)) - (NowMs() - start) + 3 * kFrameMs);
    EXPECT_NEAR(FirstAt("Empty", start) - start, 1300, 3 * kFrameMs);
    Tap({Id(zebra)});
    EXPECT_EQ(volumes.size(), 2u) << "free again once both are over";
    // Lets the animation of the last tap run on before the zebra is destroyed.
    RunMs(4000);
    engine::Destroy(zebra);
    RunFrames(1);
    lines.clear();
  }
}

}  // namespace
