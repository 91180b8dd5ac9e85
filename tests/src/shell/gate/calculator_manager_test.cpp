#include "src/shell/gate/calculator_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_events.hpp"
#include "support/engine_fixture.hpp"

namespace {

// tests/fixtures/gate/assets/scenes: the panel "Canvas/Calculator" (inactive) holding the gate
// "Gate" with its sum and four answer buttons in a row (three in GateThreeButtons), on a
// 1280x720 canvas: the buttons' centres are 200 px apart at the height of 270 px.
class GateTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _oldRoot = engine::AssetPaths::Root();
    engine::AssetPaths::SetRoot(TAPFARM_TEST_DIR "/fixtures/gate/assets");
    engine::Input::SetScreenSize(1280, 720);
    CalculatorManager::OnSucces = [this] { ++successes; };
  }
  void TearDown() override {
    CalculatorManager::OnSucces = nullptr;
    EngineTest::TearDown();
    engine::AssetPaths::SetRoot(_oldRoot);
  }

  void Open(const std::string& scene = "Gate") {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    RunFrames(1);
  }
  static std::shared_ptr<engine::GameObject> Panel() {
    return engine::GameObject::Find("Canvas")->transform()->Find("Calculator")->gameObject();
  }
  void OpenGate() {
    Panel()->SetActive(true);
    RunFrames(1);
  }
  static std::shared_ptr<CalculatorManager> Gate() {
    return Panel()->transform()->Find("Gate")->gameObject()->GetComponent<CalculatorManager>();
  }
  static std::string Shown(const std::string& path) {
    return Panel()->transform()->Find("Gate/" + path)->gameObject()->GetComponent<engine::ui::Text>()->GetText();
  }
  // The sum and the four labels as the gate shows them.
  static std::vector<std::string> ShownSum() {
    std::vector<std::string> shown{Shown("Question")};
    for (int i = 1; i <= 4; ++i) shown.push_back(Shown("Answer" + std::to_string(i) + "/Label"));
    return shown;
  }
  static std::string ButtonWith(const std::string& label) {
    for (int i = 1; i <= 4; ++i)
      if (Shown("Answer" + std::to_string(i) + "/Label") == label) return "Answer" + std::to_string(i);
    return "";
  }

  static void Finger(engine::InputEvent::Kind kind, int finger, engine::Vector2 at) {
    engine::InputEvent e;
    e.kind = kind;
    e.platformFinger = finger;
    e.position = at;
    engine::Input::PushEvent(e);
  }

  // Only the touch handling of a frame: the input phase and the UI's taps, which decide the
  // answers (whole frames would make the hundred thousand tries slow).
  static void TouchFrame() {
    engine::Input::BeginFrame();
    engine::ui::UiEvents::Process();
  }

  int successes = 0;

 private:
  std::string _oldRoot;
};

struct Sum {
  std::vector<std::string> shown;  // the sum and the four labels
  std::string goodAnswer;
};

const std::vector<Sum> kSevenSums = {
    {{"2+3=", "4", "5", "9", "1"}, "5"}, {{"2+3=", "4", "6", "9", "5"}, "5"}, {{"2+4=", "4", "6", "9", "1"}, "6"},
    {{"2+2=", "1", "5", "4", "7"}, "4"}, {{"1+1=", "4", "5", "2", "3"}, "2"}, {{"1+3=", "3", "5", "6", "4"}, "4"},
    {{"1+3=", "7", "4", "6", "2"}, "4"},
};

// Each load of the scene draws a sum anew; every one of the seven comes up, and on each the
// right answer closes the gate and runs the action, a wrong one only closes it, and the gate
// shows the same sum again each time it reopens in that scene.
TEST_F(GateTest, EachOfTheSevenSumsOpensOnlyOnItsRightAnswer) {
  std::set<std::size_t> seen;
  for (int load = 0; load < 300 && seen.size() < kSevenSums.size(); ++load) {
    Open();
    OpenGate();
    const auto shown = ShownSum();
    const auto sum = std::ranges::find(kSevenSums, shown, &Sum::shown);
    ASSERT_NE(sum, kSevenSums.end()) << "an unknown sum " << shown[0];
    if (!seen.insert(sum - kSevenSums.begin()).second) continue;
    SCOPED_TRACE(shown[0] + " answered " + sum->goodAnswer);
    const std::string wrong = sum->goodAnswer == shown[1] ? "Answer2" : "Answer1";

    successes = 0;
    Gate()->ValidateAnswer(wrong);
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_EQ(successes, 0);

    OpenGate();
    EXPECT_EQ(ShownSum(), shown) << "reopened in the same scene";
    Gate()->ValidateAnswer(ButtonWith(sum->goodAnswer));
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_EQ(successes, 1);

    OpenGate();
    EXPECT_EQ(ShownSum(), shown);
    Gate()->ValidateAnswer(ButtonWith(sum->goodAnswer));
    EXPECT_EQ(successes, 2) << "the stored action stays for the next opening";
  }
  EXPECT_EQ(seen.size(), kSevenSums.size());
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(GateTest, WithoutAStoredActionTheRightAnswerOnlyCloses) {
  Open();
  OpenGate();
  CalculatorManager::OnSucces = nullptr;
  Gate()->ValidateAnswer(ButtonWith(Gate()->SelectedSet().GoodAnswer));
  EXPECT_FALSE(Panel()->ActiveSelf());
}

// A second answer after the gate has closed does nothing, whoever delivers it.
TEST_F(GateTest, OnlyTheFirstAnswerOfAnOpeningCounts) {
  Open();
  OpenGate();
  const std::string good = ButtonWith(Gate()->SelectedSet().GoodAnswer);
  const std::string wrong = good == "Answer1" ? "Answer2" : "Answer1";
  Gate()->ValidateAnswer(wrong);
  Gate()->ValidateAnswer(good);
  EXPECT_EQ(successes, 0);

  // A hand laid flat on the four buttons and lifted in one frame: one answer at most, the
  // first lifted finger's; the good button lifted first passes, lifted last does not.
  for (const bool goodFirst : {true, false}) {
    OpenGate();
    successes = 0;
    std::vector<int> order = {1, 2, 3, 4};
    const int goodIndex = good.back() - '0';
    std::erase(order, goodIndex);
    if (goodFirst)
      order.insert(order.begin(), goodIndex);
    else
      order.push_back(goodIndex);
    for (const int i : order) Finger(engine::InputEvent::Kind::FingerDown, i, {640.0f - 500 + 200.0f * i, 270});
    RunFrames(1);
    for (const int i : order) Finger(engine::InputEvent::Kind::FingerUp, i, {640.0f - 500 + 200.0f * i, 270});
    RunFrames(1);
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_EQ(successes, goodFirst ? 1 : 0) << (goodFirst ? "good first" : "good last");
  }
}

TEST_F(GateTest, FewerThanFourButtonsAreAWarningAndTheOthersStillAnswer) {
  Open("GateThreeButtons");
  OpenGate();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("3 answer buttons instead of 4"), std::string::npos) << warnings[0];
  const auto& set = Gate()->SelectedSet();
  EXPECT_EQ(Shown("Answer3/Label"), set.Answer3);
  Gate()->ValidateAnswer("Answer3");
  EXPECT_FALSE(Panel()->ActiveSelf());
  EXPECT_EQ(successes, set.Answer3 == set.GoodAnswer ? 1 : 0);
}

// A child mashing the gate: one to ten fingers anywhere on it, the four buttons all at once
// among them, in any order, lifted together or in two groups a frame apart. Four answers, one
// right: at most a quarter of the openings may pass, and no opening may count more than one
// answer. A hundred thousand openings, in four shards that run side by side.
class RandomFingersTest : public GateTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomFingersTest, PassAtMostAQuarterOfTheOpenings) {
  Open();
  OpenGate();
  const auto panel = Panel();
  constexpr int kTries = 25000;
  std::mt19937 random(GetParam());
  std::uniform_real_distribution<float> x(200, 1080), y(100, 620);
  const std::array<engine::Vector2, 4> buttons = {{{340, 270}, {540, 270}, {740, 270}, {940, 270}}};
  int passed = 0;
  for (int t = 0; t < kTries; ++t) {
    if (!panel->ActiveSelf()) panel->SetActive(true);
    successes = 0;
    const int fingers = std::uniform_int_distribution<int>(1, 10)(random);
    std::vector<engine::Vector2> at;
    if (t % 10 == 0) at.assign(buttons.begin(), buttons.end());  // the flat hand
    while (static_cast<int>(at.size()) < fingers) at.push_back({x(random), y(random)});
    std::ranges::shuffle(at, random);
    for (std::size_t f = 0; f < at.size(); ++f) Finger(engine::InputEvent::Kind::FingerDown, int(f), at[f]);
    TouchFrame();
    const std::size_t firstGroup = random() % 2 == 0 ? at.size() : at.size() / 2;
    for (std::size_t f = 0; f < at.size(); ++f) {
      if (f == firstGroup) TouchFrame();
      Finger(engine::InputEvent::Kind::FingerUp, int(f), at[f]);
    }
    TouchFrame();
    ASSERT_LE(successes, 1) << "try " << t;
    passed += successes;
  }
  EXPECT_LE(passed, kTries / 4);
  EXPECT_GT(passed, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomFingersTest, ::testing::Values(11u, 12u, 13u, 14u));

}  // namespace
