// Where the bush and the dog house differ from the farm house.
#include <gtest/gtest.h>

#include "hiding_fixture.hpp"
#include "src/core/util/list_helper.hpp"
#include "src/scenes/hiding/bush_with_animals_controller.hpp"
#include "src/scenes/hiding/dog_house_controller.hpp"

namespace {

using hiding_test::HidingTest;

class BushTest : public HidingTest {
 protected:
  // The frame runs only after MakePlace has filled in the animals, notes and question mark, so the
  // bush starts with them in place.
  std::shared_ptr<BushWithAnimalsController> MakeBush(const std::vector<AnimalSpec>& animals) {
    auto bush = MakePlace<BushWithAnimalsController>("Bush", animals, "anim/bush_hiding");
    RunFrames(1);
    return bush;
  }
};

TEST_F(BushTest, ATapHintsWithMovementShowsTheAnimalAndItsPhotoAndHidesItAfterTenSeconds) {
  auto bush = MakeBush({{"Pig"}});
  auto pig = bush->Animals[0].Object.Lock()->gameObject();
  Tap({Id(bush)});
  EXPECT_EQ(Count("Bush:Movement"), 1);
  EXPECT_TRUE(Active(bush->QuestionMark));
  // The hint lasts about 4000 ms; 50 ms later the animal is on its way out.
  RunMs(4050);
  EXPECT_EQ(Count("Bush:ShowAnimal"), 1);
  EXPECT_TRUE(pig->ActiveSelf());
  Tap({Id(bush)});
  EXPECT_EQ(runs.size(), 1u) << "a tap while it comes out runs the animal";
  RunMs(1000);
  EXPECT_TRUE(FrameShown());
  EXPECT_EQ(frame->SpriteName(), "pig");
  // The taps are 2400 ms apart and the last comes 800 ms before the check, so if a tap restarted
  // the ten seconds, the hiding would still be far off.
  for (int i = 0; i < 4; ++i) {
    RunMs(2400);
    Tap({Id(bush)});
  }
  RunMs(800);
  EXPECT_EQ(Count("Bush:HideAnimal"), 1) << "10 s after it came out, whatever the taps";
  RunMs(1050);
  EXPECT_FALSE(pig->ActiveSelf());
  EXPECT_FALSE(FrameShown());
}

TEST_F(BushTest, TheBushKeepsItsZoomAndMovesNothingWhileZoomed) {
  auto bush = MakeBush({{"Pig", true}, {"Hen"}});
  auto zoomable = bush->GetComponent<Zoomable>();
  // 2.5 is neither of the zooms the farm house tests expect, 2 and 3, so a value written by
  // ChangeAnimal would show.
  zoomable->ZoomValue = 2.5f;
  auto tree = engine::GameObject::Create("Tree");
  Tag(tree, "canOverlapHouse");
  bush->ChangeAnimal();
  EXPECT_EQ(zoomable->ZoomValue, 2.5f);
  // The event is raised directly, with the bush's own name, so its answer is checked without
  // running a camera move. The tree carries the tag that makes the farm house move an object away.
  zoom->FocusOn.Invoke("Bush", engine::Ref<engine::Transform>(bush->transform()));
  EXPECT_TRUE(tree->ActiveSelf());
  bush->ShowPhotoFrame();
  zoom->FocusOff.Invoke("Bush", engine::Ref<engine::Transform>(bush->transform()));
  EXPECT_FALSE(FrameShown()) << "the photo goes with the zoom";
}

TEST_F(BushTest, IdleCallsHintOnlyWhileTheAnimalIsIn) {
  auto bush = MakeBush({{"Pig"}});
  bush->RunOnIdle().Forget();
  // No time has run since the call, so the movement and the sound must begin within it.
  EXPECT_EQ(Count("Bush:Movement"), 1);
  EXPECT_EQ(Count("sound:audio/pig"), 1);
  EXPECT_FALSE(Active(bush->QuestionMark));
}

class DogHouseTest : public HidingTest {
 protected:
  // Both containers begin inactive, so whichever is active later was switched on by the house.
  // They are assigned before the frame that starts it.
  std::shared_ptr<DogHouseController> MakeDogHouse(const std::vector<std::string>& names) {
    std::vector<AnimalSpec> specs;
    for (const auto& n : names) specs.push_back({n});
    auto house = MakePlace<DogHouseController>("DogHouse", specs, "anim/dog_house");
    dogs = engine::GameObject::Create("DogContainer", house->transform());
    cats = engine::GameObject::Create("CatContainer", house->transform());
    dogs->SetActive(false);
    cats->SetActive(false);
    house->DogContainer = dogs;
    house->CatContainer = cats;
    RunFrames(1);
    return house;
  }
  std::shared_ptr<engine::GameObject> dogs;
  std::shared_ptr<engine::GameObject> cats;
};

TEST_F(DogHouseTest, TheDogComesOutAfterItsPhotoAndStaysWhileTheChildKeepsPlaying) {
  auto house = MakeDogHouse({"Dog", "Cat"});
  EXPECT_EQ(AnimalName(*house), "Dog") << "the scene's order, never shuffled";
  Tap({Id(house)});
  EXPECT_TRUE(Active(house->QuestionMark));
  EXPECT_EQ(Count("sound:audio/pig"), 1);
  RunMs(4050);
  EXPECT_TRUE(FrameShown()) << "the photo comes first here";
  EXPECT_EQ(frame->SpriteName(), "dog");
  EXPECT_EQ(Count("DogHouse:ShowDog"), 1);
  EXPECT_TRUE(dogs->ActiveSelf());
  Tap({Id(house)});
  EXPECT_EQ(Count("sound:audio/pig"), 1) << "a tap while it comes out does nothing, not even the sound";
  EXPECT_TRUE(runs.empty());
  RunMs(1000);
  // The entry has the default MainAnimType, with which the farm house plays SoundFirst; the dog
  // house is expected to talk first all the same.
  EXPECT_EQ(runs, std::vector<std::string>{"Dog:TalkFirst"});
  // The three waits add up to 27 s, far beyond one stay of 10 s, so the dog is still out only
  // because each tap began the time anew.
  for (int i = 0; i < 3; ++i) {
    RunMs(9000);
    Tap({Id(house)});
  }
  EXPECT_EQ(Count("DogHouse:HideDog"), 0) << "each run starts the 10 s again";
  RunMs(10100);
  EXPECT_EQ(Count("DogHouse:HideDog"), 1);
  Tap({Id(house)});
  // The first run and the three taps in the loop make four; the tap just made adds none.
  EXPECT_EQ(runs.size(), 4u) << "a tap during the 500 ms hiding does nothing";
  RunMs(550);
  EXPECT_FALSE(dogs->ActiveSelf());
  EXPECT_FALSE(FrameShown());
  EXPECT_EQ(AnimalName(*house), "Cat");
}

TEST_F(DogHouseTest, OnlyAnObjectNamedExactlyDogIsShownAsTheDog) {
  // Lower case on purpose: the comparison respects case, so this animal gets the cat's state and
  // container.
  auto house = MakeDogHouse({"dog"});
  Tap({Id(house)});
  RunMs(4050);
  EXPECT_EQ(Count("DogHouse:ShowCat"), 1);
  EXPECT_TRUE(cats->ActiveSelf());
  EXPECT_FALSE(dogs->ActiveSelf());
}

TEST_F(DogHouseTest, TheIdleCallOnlySoundsAndOnlyWhileNobodyIsOut) {
  auto house = MakeDogHouse({"Dog"});
  house->RunOnIdle().Forget();
  EXPECT_EQ(Count("sound:audio/pig"), 1);
  EXPECT_FALSE(Active(house->QuestionMark));
  EXPECT_EQ(Count("DogHouse:ShowDog"), 0);
  Tap({Id(house)});
  RunMs(4100);
  house->RunOnIdle().Forget();
  // One sound from the first idle call and one from the tap; the idle call with the dog out adds
  // nothing.
  EXPECT_EQ(Count("sound:audio/pig"), 2);
}

}  // namespace
