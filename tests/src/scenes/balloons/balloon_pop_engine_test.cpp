/*
 * Drives the balloon pop engine through simulated bursts and checks the reaction that the row for
 * the burst picture calls for: a character shown, a particle blast, a sound or a vehicle. A test
 * builds its rows, hands them to MakeEngine, calls Burst with a picture name and then steps
 * simulated time. Results are read from the objects in the scene and from the recorded sound and
 * trace lines. Those records grow through a test, so a check on one burst compares sizes before
 * and after it.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.hpp"
#include "reactions_fixture.hpp"

namespace {

// One frame at 60 per second, about 16.7 ms. Deadlines are checked a few frames before and after
// they fall due, because time moves in whole frames.
constexpr double kFrameMs = 1000.0 / 60.0;
const std::string kCat = "sprites/animals/cat";
const std::string kDog = "sprites/animals/dog";
const std::string kApple = "sprites/fruit/apple";

class BalloonPopEngineTest : public balloons_fixture::ReactionsTest {
 protected:
  // The name also picks the character's clip, so "cat" plays "audio/cat", which tests count to
  // tell whether a character really appeared. The y values of -2 and -7 expected below rest on the
  // default place.
  ObjectBp ShowRow(const std::string& picture, const std::string& name, engine::Vector3 at = {-4, -2, 0}) {
    auto row = Row(TypeOfActionEnum::ShowObjectInPosition, picture, name);
    row.GameObj = Character(name, "audio/" + name);
    row.Position = at;
    return row;
  }
  // Matches part of the object's name, so "cat(Clone)" counts the shown copies and leaves out a
  // template called plain "cat".
  long ObjectsDestroyed(const std::string& namePart) const {
    long n = 0;
    for (const auto& line : trace)
      if (line["kind"] == "object_destroyed" && line["object"].get<std::string>().find(namePart) != std::string::npos)
        ++n;
    return n;
  }
};

TEST_F(BalloonPopEngineTest, EveryReactionSaysThePicturesNameAndAPictureWithoutARowGetsNothing) {
  auto blast = Row(TypeOfActionEnum::Blast, kApple, "apple");
  auto vehicle = Row(TypeOfActionEnum::VehicleDispatch, "sprites/vehicles/car", "car");
  dispatcher->Vehicles = {{Vehicle("Car"), "sprites/vehicles/car"}};
  MakeEngine({ShowRow(kCat, "cat"), blast, vehicle, Row(TypeOfActionEnum::OnlySound, kDog, "dog"),
              Row(TypeOfActionEnum::None, "sprites/animals/pig", "pig")});
  // The rows cover five kinds of action, None included, so the spoken name cannot depend on what
  // else the row does.
  for (const std::string name : {"cat", "apple", "car", "dog", "pig"}) {
    SCOPED_TRACE(name);
    const auto said = "sound:Talks/" + name + "_english";
    // The apple and the car lie outside the animals folder; the other names are completed to a
    // path there, such as "sprites/animals/pig".
    Burst(name == "apple" ? kApple : name == "car" ? "sprites/vehicles/car" : "sprites/animals/" + name);
    EXPECT_EQ(Count(said), 1);
  }
  // Earlier bursts have already left voice lines, so only lines added from this index on are
  // searched.
  const auto before = lines.size();
  Burst("sprites/animals/cow");
  RunMs(500);
  for (std::size_t i = before; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].what.rfind("sound:Talks", 0), std::string::npos);
}

TEST_F(BalloonPopEngineTest, TheFirstCharacterRisesAtOnceWithAnElasticEaseIntoItsPlaceAndPlays) {
  auto row = ShowRow(kCat, "cat");
  row.SortingOrder = 7;
  MakeEngine({row});
  Burst(kCat);
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FLOAT_EQ(shown[0]->transform()->Position().y, -2 - 5) << "half a screen below its place";
  EXPECT_FLOAT_EQ(shown[0]->transform()->Position().x, -4);
  EXPECT_EQ(shown[0]->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 7);
  EXPECT_EQ(Count("sound:audio/cat"), 1) << "its main animation";
  float highest = -100;
  // The overshoot lasts only a few frames, so the height is sampled after each of 60 frames, about
  // one second. The peak has to pass -2.01 + 0.2 = -1.81, clearly above the resting place at -2.
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    highest = std::max(highest, shown[0]->transform()->Position().y);
  }
  RunMs(100);
  EXPECT_GT(highest, -2.01f + 0.2f) << "an elastic rise overshoots its place";
  EXPECT_NEAR(shown[0]->transform()->Position().y, -2, 1e-3);
}

TEST_F(BalloonPopEngineTest, SortingOrder999KeepsTheTemplatesOrder) {
  auto row = ShowRow(kCat, "cat");
  // This value is a marker, not an order to apply: the copy keeps the 3 of its template.
  row.SortingOrder = ObjectBp::kKeepSortingOrder;
  MakeEngine({row});
  Burst(kCat);
  EXPECT_EQ(Shown().at(0)->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 3);
}

TEST_F(BalloonPopEngineTest, ALaterCharacterWaits300MsWhileTheEarlierOnesFlyUpAndGo500MsLater) {
  MakeEngine({ShowRow(kCat, "cat"), ShowRow(kDog, "dog", {4, -2, 0})});
  Burst(kCat);
  // Long enough for the cat to finish its rise, so a height above -2 later on means that it is
  // leaving and not still overshooting.
  RunMs(1500);
  const auto cat = Shown().at(0);
  // Read before the burst, so that the 300 ms and 500 ms deadlines both count from it.
  const double second = NowMs();
  Burst(kDog);
  EXPECT_EQ(Count("sound:Talks/dog_english"), 1);
  const auto dog = Shown().at(1);
  // Stops at about 267 ms, just short of the 300 ms wait; the four frames further down lead to
  // about 333 ms, when the dog must have moved.
  RunMs(300 - 2 * kFrameMs);
  EXPECT_FLOAT_EQ(dog->transform()->Position().y, -7) << "it waits for room";
  EXPECT_GT(cat->transform()->Position().y, -2) << "the cat flies off";
  RunMs(4 * kFrameMs);
  EXPECT_GT(dog->transform()->Position().y, -7);
  // Runs only what is left until two frames past 500 ms: with about 333 ms gone, that is roughly
  // 200 ms more.
  RunMs(500 - (NowMs() - second) + 2 * kFrameMs);
  EXPECT_TRUE(cat->IsDestroyed());
  EXPECT_FALSE(dog->IsDestroyed());
}

TEST_F(BalloonPopEngineTest, AShowDuringTheWaitOfAnotherOnlySaysItsName) {
  MakeEngine({ShowRow(kCat, "cat"), ShowRow(kDog, "dog")});
  Burst(kCat);
  RunMs(500);
  // The second cat has to wait for the first to leave, which opens the 300 ms window. The dog's
  // burst comes 100 ms into it.
  Burst(kCat);
  RunMs(100);
  ASSERT_TRUE(Shown().size() == 2u);
  Burst(kDog);
  EXPECT_EQ(Count("sound:Talks/dog_english"), 1);
  // Far longer than the wait, so a dog that was merely queued would have appeared and played its
  // clip by now.
  RunMs(2000);
  EXPECT_EQ(Count("sound:audio/dog"), 0) << "no dog was shown";
}

TEST_F(BalloonPopEngineTest, AShowWithinTheHalfSecondOfADismissalSendsThemUpAgainButDestroysEachOnce) {
  MakeEngine({ShowRow(kCat, "cat"), ShowRow(kDog, "dog")});
  Burst(kCat);
  RunMs(1200);
  Burst(kDog);  // the cat goes up
  // 350 ms lies between the two delays: the dog's 300 ms wait is over, so a new show is accepted,
  // while the first cat still has 150 ms before its removal. The next burst therefore dismisses
  // the cat a second time, and a removal scheduled twice would show up as a count of 2.
  RunMs(350);
  Burst(kCat);  // within the cat's half second: the cat and the dog go up
  RunMs(1500);
  EXPECT_EQ(ObjectsDestroyed("cat(Clone)"), 1);
  EXPECT_EQ(ObjectsDestroyed("dog(Clone)"), 1);
  EXPECT_EQ(Shown().size(), 1u);
  // The text after << is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(BalloonPopEngineTest, AFailedShowDoesNotStopTheNextOne) {
  auto broken = ShowRow(kDog, "dog");
  // The copy gets a sprite renderer but no character component, so the show fails after the copy
  // has been made.
  broken.GameObj = Template({{"name", "NoCharacter"}, {"components", {{{"type", "SpriteRenderer"}}}}});
  const auto popEngine = MakeEngine({broken, ShowRow(kCat, "cat")});
  Burst(kDog);
  EXPECT_TRUE(Logged("EntityBaseP5"));
  // A flag left set by the failure would make the engine treat the cat's burst below as one during
  // a wait, and only its name would be said.
  EXPECT_FALSE(popEngine->IsShowingObjectInPosition());
  RunFrames(1);
  EXPECT_TRUE(Shown().empty()) << "the broken copy goes";
  Burst(kCat);
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(BalloonPopEngineTest, ABlastDressesTheCloudInThePictureAtTheBurstAndBlowsForASecond) {
  auto row = Row(TypeOfActionEnum::Blast, kApple, "apple");
  row.ParticleSprite = engine::Sprite::LoadAsset(kApple);
  row.AudioClip2 = engine::AudioClip::LoadAsset("audio/plop");
  // The pear row is given neither clips nor a name, for the silent blast at the end.
  MakeEngine({row, Row(TypeOfActionEnum::Blast, "sprites/fruit/pear")});
  Burst(kApple, {2, 3, 0});
  const auto material = blastController->GetComponent<engine::ParticleSystemRenderer>()->GetMaterial();
  ASSERT_TRUE(material);
  EXPECT_EQ(material->GetShader().name, "Mobile/Particles/Alpha Blended");
  EXPECT_EQ(material->MainTexture()->ObjectName(), kApple);
  EXPECT_EQ(blastController->transform()->Position(), engine::Vector3(2, 3, 0));
  EXPECT_TRUE(BlastParticles()->IsPlaying());
  EXPECT_EQ(Count("sound:audio/plop"), 1) << "the only clip of the row";
  // Playing at about 967 ms and stopped at about 1017 ms brackets the one second.
  RunMs(1000 - 2 * kFrameMs);
  EXPECT_TRUE(BlastParticles()->IsPlaying());
  RunMs(3 * kFrameMs);
  EXPECT_FALSE(BlastParticles()->IsPlaying());
  const auto sounds = lines.size();
  Burst("sprites/fruit/pear");
  EXPECT_TRUE(BlastParticles()->IsPlaying());
  EXPECT_EQ(lines.size(), sounds) << "a row without clips blasts silently";
}

TEST_F(BalloonPopEngineTest, OnlySoundPlaysOneOfTheRowsClipsAndNoneWithoutClips) {
  auto row = Row(TypeOfActionEnum::OnlySound, kDog, "dog");
  row.AudioClip = engine::AudioClip::LoadAsset("audio/dog");
  // The second clip is left unset between the first and the third. Were an empty slot ever drawn,
  // the two counts below would add up to less than 20.
  row.AudioClip3 = engine::AudioClip::LoadAsset("audio/bell");
  MakeEngine({row, Row(TypeOfActionEnum::OnlySound, kCat, "cat")});
  for (int i = 0; i < 20; ++i) Burst(kDog);
  EXPECT_EQ(Count("sound:audio/dog") + Count("sound:audio/bell"), 20);
  EXPECT_GT(Count("sound:audio/dog"), 0);
  EXPECT_GT(Count("sound:audio/bell"), 0);
  const auto sounds = lines.size();
  Burst(kCat);
  // Exactly one new line, the spoken name: a row without clips adds nothing to it.
  ASSERT_EQ(lines.size(), sounds + 1);
  EXPECT_EQ(lines.back().what, "sound:Talks/cat_english");
}

TEST_F(BalloonPopEngineTest, LetterRowsFollowTheEditorRowsInTheCurrentAlphabetWithTheirOwnVoices) {
  GlobalSettings::CurrentLanguage = LanguageEnum::Hindi;
  const std::string fifth = "sprites/letters/hindi/let05";
  // Uses a letter's picture with another name and another action than the generated row for the
  // same letter, so the burst shows which of the two rows was used.
  auto own = Row(TypeOfActionEnum::OnlySound, fifth, "cat");
  const auto popEngine = MakeEngine({own}, true);
  // One editor row and then the 44 Hindi letters, which puts let01 at index 1.
  ASSERT_EQ(popEngine->Objects.size(), 1u + 44u);
  const auto& first = popEngine->Objects[1];
  EXPECT_EQ(first.TypeOfAction, TypeOfActionEnum::Blast);
  EXPECT_EQ(first.ImageName, "sprites/letters/hindi/let01");
  EXPECT_EQ(first.ParticleSprite->ObjectName(), first.ImageName);
  EXPECT_EQ(first.Talks.AudioFileName, "let01");
  Burst(fifth);
  EXPECT_EQ(Count("sound:Talks/cat_hindi"), 1) << "the editor's row comes first";
  // The generated row would have blasted; a still cloud confirms that the editor's OnlySound row
  // replaced it rather than ran alongside it.
  EXPECT_FALSE(BlastParticles()->IsPlaying());
  Burst("sprites/letters/hindi/let44");
  EXPECT_EQ(Count("sound:Talks/let44_hindi"), 1);
  EXPECT_TRUE(BlastParticles()->IsPlaying());
  EXPECT_EQ(blastController->GetComponent<engine::ParticleSystemRenderer>()->GetMaterial()->MainTexture()->ObjectName(),
            "sprites/letters/hindi/let44");
}

TEST_F(BalloonPopEngineTest, AVehiclePictureSendsOneVehicleAtATimeAndOnlyHonksMeanwhile) {
  dispatcher->Vehicles = {{Vehicle("Car"), "sprites/vehicles/car"}, {Vehicle("Taxi"), "sprites/vehicles/taxi"}};
  MakeEngine({Row(TypeOfActionEnum::VehicleDispatch, "sprites/vehicles/car", "car"),
              Row(TypeOfActionEnum::VehicleDispatch, "sprites/vehicles/taxi", "taxi")});
  Burst("sprites/vehicles/car");
  const auto car = dispatcher->Dispached.Lock();
  ASSERT_TRUE(car);
  // Taken while the car is on its way, because the object is asked further down whether it was
  // destroyed.
  const auto carObject = car->gameObject();
  EXPECT_EQ(car->transform()->Parent(), dispatcher->transform());
  EXPECT_EQ(car->transform()->Position(), engine::Vector3(0, 10, 0));
  // With a vehicle under way the taxi's burst starts nothing: the same car stays registered and a
  // honk is heard instead.
  Burst("sprites/vehicles/taxi");
  EXPECT_EQ(dispatcher->Dispached.Lock(), car);
  EXPECT_EQ(Count("sound:audio/honk"), 1);
  // The speed is still 100 two frames before 15 s and 400 two frames after.
  RunMs(15000 - 2 * kFrameMs);
  EXPECT_FLOAT_EQ(car->CurrentSpeed(), 100);
  RunMs(4 * kFrameMs);
  EXPECT_FLOAT_EQ(car->CurrentSpeed(), 400);
  RunMs(5000);
  EXPECT_TRUE(carObject->IsDestroyed());
  // With the car gone the way is free, so the same burst that only honked before now sends the
  // taxi.
  Burst("sprites/vehicles/taxi");
  ASSERT_TRUE(dispatcher->Dispached.Lock());
  EXPECT_EQ(dispatcher->Dispached.Lock()->gameObject()->Name(), "Taxi(Clone)");
}

}  // namespace
