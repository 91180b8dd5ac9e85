/*
 * Follows a farm house through its whole turn and then checks the parts one by one: animal order,
 * zoom and hint places, neighbours that could cover it, idle calls and the enlarged photo. A tap
 * starts a hint of about 4000 ms, the opening takes about 1000 more, then the photo appears and
 * the animal runs; the house closes 10 s later and puts the animal away. MakeHouse must come
 * first, as it builds the house and runs the frame that starts it. States and sounds are read from
 * the recorded lines, the animals' sequences from runs.
 */
#include "src/scenes/hiding/farm_house_controller.hpp"

#include <gtest/gtest.h>

#include "hiding_fixture.hpp"
#include "src/core/util/list_helper.hpp"

namespace {

using hiding_test::HidingTest;

class FarmHouseTest : public HidingTest {
 protected:
  // The house stands at {2, 1, 0}, away from the origin, so hint places set without regard to its
  // position would be noticed. The door begins inactive; finding it active after the frame means
  // the house switched it on.
  std::shared_ptr<FarmHouseController> MakeHouse(const std::vector<AnimalSpec>& animals) {
    auto house = MakePlace<FarmHouseController>("FarmHouse", animals, "anim/farm_house", {2, 1, 0});
    door = engine::GameObject::Create("Door", house->transform());
    door->SetActive(false);
    house->DoorsAndWindows = {door, engine::GameObject::Create("Window", house->transform())};
    RunFrames(1);
    return house;
  }
  std::shared_ptr<engine::GameObject> door;
};

TEST_F(FarmHouseTest, ATapHintsOpensShowsThePhotoRunsTheAnimalAndTheHouseClosesTenSecondsAfterOpening) {
  auto house = MakeHouse({{"Pig"}});
  auto pig = house->Animals[0].Object.Lock()->gameObject();
  EXPECT_FALSE(pig->ActiveSelf()) << "inside from the start";
  EXPECT_TRUE(door->ActiveSelf());
  EXPECT_FALSE(Active(house->QuestionMark));

  Tap({Id(house)});
  EXPECT_EQ(Count("sound:audio/pig"), 1);
  EXPECT_TRUE(house->Notes.Lock()->IsPlaying());
  EXPECT_EQ(Count("FarmHouse:Jumping"), 1);
  EXPECT_TRUE(Active(house->QuestionMark));
  RunMs(1000);
  Tap({Id(house)});  // during the hint: the sound again, no second hint
  EXPECT_EQ(Count("sound:audio/pig"), 2);
  EXPECT_EQ(Count("FarmHouse:Jumping"), 1);

  // Reaches 4000 ms after the first tap, where the hint ends. The tap at 1000 did not lengthen it.
  RunMs(3000);
  EXPECT_EQ(Count("FarmHouse:DoorOpen"), 1);
  EXPECT_FALSE(Active(house->QuestionMark));
  EXPECT_TRUE(pig->ActiveSelf());
  EXPECT_FALSE(FrameShown()) << "the photo follows the opening";
  RunMs(1050);
  EXPECT_TRUE(FrameShown());
  EXPECT_EQ(frame->SpriteName(), "pig");
  EXPECT_EQ(runs, std::vector<std::string>{"Pig:SoundFirst"});
  Tap({Id(house)});
  EXPECT_EQ(runs.size(), 2u) << "a tap on the open house runs the animal again";
  EXPECT_EQ(Count("sound:audio/pig"), 2) << "and plays no sound of its own";

  // Together the two waits place the closing between 14950 and 15150 ms after the first tap: 10 s
  // from the end of the opening near 5000, not from its beginning near 4000.
  RunMs(9900);  // 10 s of open time have not passed yet
  EXPECT_EQ(Count("FarmHouse:DoorClose"), 0);
  RunMs(200);
  EXPECT_EQ(Count("FarmHouse:DoorClose"), 1);
  RunMs(1050);
  EXPECT_FALSE(pig->ActiveSelf());
  EXPECT_FALSE(FrameShown());
  Tap({Id(house)});
  EXPECT_EQ(Count("FarmHouse:Jumping"), 2) << "closed again: a tap hints again, the same single animal";
}

TEST_F(FarmHouseTest, EachAnimalSetsTheZoomAndTheHintPlaces) {
  auto house = MakeHouse({{"Pig", false}, {"Hen", true}});
  const auto zoomable = house->GetComponent<Zoomable>();
  struct Case {
    bool inWindow;
    float zoom;
    engine::Vector2 correction;
    engine::Vector3 notes;
    engine::Vector3 mark;
  };
  const Case cases[] = {{true, 2, {0, 1.5f}, {-1, 2.8f, -2}, {-1.3f, 1.8f, -1}},
                        {false, 3, {0, -2.2f}, {-1.6f, -1.84f, -2}, {-3.5f, -0.84f, -1}}};
  const engine::Vector3 at{2, 1, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inWindow);
    // The animals may have been shuffled at the start, so the index is found through InWindow and
    // not taken from the order given above.
    const int index = house->Animals[0].InWindow == c.inWindow ? 0 : 1;
    house->ChangeAnimal(index);
    EXPECT_EQ(zoomable->ZoomValue, c.zoom);
    EXPECT_EQ(zoomable->Correction, c.correction);
    // Beside the house wherever the world has carried it.
    EXPECT_EQ(house->Notes.Lock()->transform()->Parent()->Position(), at + c.notes);
    EXPECT_EQ(house->QuestionMark.Lock()->transform()->Position(), at + c.mark);
  }
  // Index 1 is the last of two animals, so the next call without an index has to wrap round to 0.
  house->ChangeAnimal(1);
  house->ChangeAnimal();
  EXPECT_EQ(house->CurrentAnimal(), &house->Animals[0]) << "after the last, the first";
}

TEST_F(FarmHouseTest, TheShuffledOrderHoldsTurnAfterTurn) {
  // A fixed seed makes the shuffle the same on each run of the test.
  ListHelper::Seed(7);
  auto house = MakeHouse({{"A"}, {"B"}, {"C"}});
  std::vector<std::string> order;
  for (int turn = 0; turn < 6; ++turn) {
    order.push_back(AnimalName(*house));
    house->ChangeAnimal();
  }
  // Six turns over three animals make two rounds; equal halves mean the order is not shuffled
  // again between them.
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
            std::vector<std::string>(order.begin() + 3, order.end()));
  // Sorting destroys the order, so it comes after the comparison of the rounds. It shows that each
  // animal had exactly one turn per round.
  std::sort(order.begin(), order.begin() + 3);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FarmHouseTest, AStandardAnimalRunsTwoSequencesOneAfterTheOther) {
  auto house = MakeHouse({{"Pig", false, "Standard"}});
  house->Animals[0].MainSoundFirst = true;
  house->RunAnimalMainAnimation().Forget();
  // Both sequences are there without any time running, since the test's animals finish theirs at
  // once; each was asked to play the main sound.
  EXPECT_EQ(runs, (std::vector<std::string>{"Pig:RunAnimation+sound", "Pig:SoundFirst+sound"}));
}

TEST_F(FarmHouseTest, WhileZoomedOnTheHouseWhatCouldCoverItIsAwayAndComesBackAfter) {
  auto house = MakeHouse({{"Pig"}});
  auto tree = engine::GameObject::Create("Tree");
  tree->transform()->SetPosition({1, 2, 0});
  // Turned by 90 degrees, the tree's own down points along the world's +x, so a move of 15 down
  // takes x from 1 to 16 and leaves y at 2.
  tree->transform()->SetLocalEulerAngles({0, 0, 90});
  Tag(tree, "canOverlapHouse");
  // The transform passed is the house's in every call, so only the name tells the house whether
  // the focus is its own.
  const auto focus = [&](bool on, const std::string& who) {
    (on ? zoom->FocusOn : zoom->FocusOff).Invoke(who, engine::Ref<engine::Transform>(house->transform()));
  };
  focus(true, "Neighbour");
  EXPECT_TRUE(tree->ActiveSelf()) << "another object's zoom";
  focus(true, "FarmHouse");
  EXPECT_FALSE(tree->ActiveSelf());
  EXPECT_NEAR(tree->transform()->Position().x, 1 + 15, 1e-4f) << "15 down along its own, turned, axes";
  focus(true, "FarmHouse");
  EXPECT_NEAR(tree->transform()->Position().x, 16, 1e-4f) << "a second FocusOn moves nothing further";
  house->ShowPhotoFrame();
  focus(false, "FarmHouse");
  EXPECT_TRUE(tree->ActiveSelf());
  EXPECT_NEAR(tree->transform()->Position().x, 1, 1e-4f);
  EXPECT_NEAR(tree->transform()->Position().y, 2, 1e-4f);
  EXPECT_FALSE(FrameShown());
}

TEST_F(FarmHouseTest, TheHousesZoomHidesItsNeighboursAndAMoveToAnotherObjectBringsThemBack) {
  auto house = MakeHouse({{"Pig"}});
  auto tree = engine::GameObject::Create("Tree");
  Tag(tree, "canOverlapHouse");
  auto cow = engine::GameObject::Create("Cow");
  cow->transform()->SetPosition({-4, 0, 0});
  auto cowZoom = cow->AddComponent<Zoomable>();
  // The cow's Zoomable was added after MakeHouse ran its frame, so it needs one of its own to
  // start.
  RunFrames(1);
  house->GetComponent<Zoomable>()->ZoomOn(std::nullopt).Forget();
  RunMs(1100);
  EXPECT_FALSE(tree->ActiveSelf());
  cowZoom->ZoomOn(std::nullopt).Forget();
  // Checked before any time runs: the tree returns as the move to the cow begins, not when it
  // ends.
  EXPECT_TRUE(tree->ActiveSelf()) << "leaving the house for a neighbour ends its zoom";
  EXPECT_EQ(zoom->ZoomedObject.Lock(), cow->transform());
}

TEST_F(FarmHouseTest, TheIdleCallHintsOnTheClosedHouseOnly) {
  auto house = MakeHouse({{"Hen", true}});
  house->RunOnIdle().Forget();
  EXPECT_EQ(Count("sound:audio/pig"), 1);
  EXPECT_EQ(Count("FarmHouse:WindowJumping"), 1);
  EXPECT_FALSE(Active(house->QuestionMark)) << "the idle hint shows no question mark";
  Tap({Id(house)});
  EXPECT_EQ(Count("FarmHouse:WindowJumping"), 2) << "nor does it block the tap's own hint";
  // Covers the hint of about 4000 ms and the opening of about 1000, with 200 to spare.
  RunMs(5200);
  EXPECT_EQ(Count("FarmHouse:WindowOpen"), 1);
  house->RunOnIdle().Forget();
  EXPECT_EQ(Count("sound:audio/pig"), 2) << "nothing on the open house";
}

TEST_F(FarmHouseTest, TheEnlargedPhotoPlaysTheAnimalWhenTapped) {
  auto house = MakeHouse({{"Pig"}});
  Tap({Id(house)});
  RunMs(5200);
  Tap({Id(frame)});
  // This one sound came from the tap on the house.
  EXPECT_EQ(Count("sound:audio/pig"), 1) << "the small frame: nothing here";
  frame->Maximize();
  Tap({Id(frame)});
  EXPECT_EQ(Count("sound:audio/pig"), 2);
}

TEST_F(FarmHouseTest, AHouseWithoutAnimalsAnswersNothingAndSaysSoOnce) {
  auto house = MakeHouse({});
  Tap({Id(house)});
  house->RunOnIdle().Forget();
  RunMs(500);
  Tap({Id(house)});
  EXPECT_EQ(Count("FarmHouse:Jumping"), 0);
  // Two taps and an idle call share a single warning.
  EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
}

TEST_F(FarmHouseTest, AHouseDestroyedMidTurnEndsQuietly) {
  auto house = MakeHouse({{"Pig"}});
  Tap({Id(house)});
  // Still within the hint; the 6000 ms after the destruction run well past the moment when the
  // door would have opened.
  RunMs(2000);
  engine::Destroy(house->gameObject());
  RunMs(6000);
  EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);
  EXPECT_EQ(Count("FarmHouse:DoorOpen"), 0);
}

}  // namespace
