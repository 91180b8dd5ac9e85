// The road's cars: a tap stops one for 10 s with a honk, its engine starts and it drives on
// 500 ms later; the balloon game's calls take effect at once.
#include "src/scenes/vehicles/vehicle_controller.hpp"

#include <gtest/gtest.h>

#include "vehicles_fixture.hpp"

namespace vehicles_test {
namespace {

using engine::TouchPhase;
using Speeds = std::vector<float>;

// Holds the car under test and its controller, which MakeCar fills in; a test has to call it
// before using either.
class VehicleControllerTest : public VehiclesTest {
 protected:
  // Builds a car with a Speed of -360, the value that the tests expect on both wheels whenever it
  // drives.
  std::shared_ptr<engine::GameObject> MakeCar(bool doNotStopOnClick = false) {
    car = Build(CarJson("Car",
                        {{{"type", "VehicleController"},
                          {"BeepSound", "audio/honk"},
                          {"StartEngineSound", "audio/engine_start"},
                          {"Speed", -360},
                          {"Tires", Tires("Car")},
                          {"DoNotStopOnClick", doNotStopOnClick}}},
                        0));
    controller = car->GetComponent<VehicleController>();
    return car;
  }
  std::int32_t CarId() const { return Id(car); }

  std::shared_ptr<engine::GameObject> car;
  std::shared_ptr<VehicleController> controller;
};

TEST_F(VehicleControllerTest, DrivesAtItsSpeedFromTheStartWithTheStrongMotor) {
  MakeCar();
  EXPECT_EQ(MotorSpeeds(car), (Speeds{-360, -360}));
  EXPECT_EQ(Torques(car), (Speeds{100000, 100000})) << "the scene's weaker motor is replaced";
}

TEST_F(VehicleControllerTest, TapStopsAndHonksThenTheEngineStartsAfterTenSecondsAndItDrivesHalfASecondLater) {
  MakeCar();
  const double tapAt = NowMs();
  Tap({CarId()});
  EXPECT_EQ(MotorSpeeds(car), (Speeds{0, 0}));
  // The tap is handled within the call, so the honk carries the very same time.
  EXPECT_EQ(FirstAt("sound:audio/honk"), tapAt);

  // Ends 100 ms before the ten seconds are up, when FirstAt still gives -1 for a sound not yet
  // played; the next 200 ms reach past them.
  RunMs(9900);
  EXPECT_EQ(FirstAt("sound:audio/engine_start"), -1);
  RunMs(200);
  const double startAt = FirstAt("sound:audio/engine_start");
  EXPECT_NEAR(startAt - tapAt, 10000, 40);
  const auto volumes = TraceOf("sound_played");
  // The engine start is the latest sound played, so its volume is in the last line.
  EXPECT_FLOAT_EQ(volumes.back()["volume"].get<float>(), 0.1f);
  EXPECT_EQ(MotorSpeeds(car), (Speeds{0, 0}));

  while (NowMs() < startAt + 480) RunFrames(1);
  EXPECT_EQ(MotorSpeeds(car), (Speeds{0, 0}));
  // The wheels were still at rest 480 ms after the engine start; another 60 ms goes past the 500
  // ms at which the car drives on.
  RunMs(60);
  EXPECT_EQ(MotorSpeeds(car), (Speeds{-360, -360}));
  EXPECT_FALSE(controller->IsStopped());
}

// A touch given by where it begins and ends, its phase and whether it is a swipe, with the outcome
// expected of it.
struct TouchCase {
  const char* label;
  bool startsOnCar;
  bool endsOnCar;
  TouchPhase phase;
  bool swipe;
  bool stops;
};

TEST_F(VehicleControllerTest, OnlyATouchThatEndsOnTheCarWithoutASwipeStopsIt) {
  const TouchCase cases[] = {
      {.label = "a plain tap",
       .startsOnCar = true,
       .endsOnCar = true,
       .phase = TouchPhase::Ended,
       .swipe = false,
       .stops = true},
      {.label = "began beside the car, ended on it",
       .startsOnCar = false,
       .endsOnCar = true,
       .phase = TouchPhase::Ended,
       .swipe = false,
       .stops = true},
      {.label = "a swipe ending on the car",
       .startsOnCar = true,
       .endsOnCar = true,
       .phase = TouchPhase::Ended,
       .swipe = true,
       .stops = false},
      {.label = "began on the car, ended beside it",
       .startsOnCar = true,
       .endsOnCar = false,
       .phase = TouchPhase::Ended,
       .swipe = false,
       .stops = false},
      {.label = "the finger coming down",
       .startsOnCar = true,
       .endsOnCar = true,
       .phase = TouchPhase::Began,
       .swipe = false,
       .stops = false},
  };
  MakeCar();
  for (const auto& c : cases) {
    // Sets a car stopped by the case before driving again, so each case begins on the move.
    controller->SetSpeed(-360);
    lines.clear();
    // An empty list stands for a touch beside the car.
    Touch(c.startsOnCar ? std::vector{CarId()} : std::vector<std::int32_t>{},
          c.endsOnCar ? std::vector{CarId()} : std::vector<std::int32_t>{}, c.phase, c.swipe);
    // Honking and stopping go together here: a touch that does not stop the car must not sound the
    // horn either.
    EXPECT_EQ(MotorSpeeds(car), c.stops ? (Speeds{0, 0}) : (Speeds{-360, -360})) << c.label;
    EXPECT_EQ(Count("sound:audio/honk"), c.stops ? 1 : 0) << c.label;
  }
}

TEST_F(VehicleControllerTest, WithDoNotStopOnClickATapOnlyHonks) {
  MakeCar(true);
  Tap({CarId()});
  EXPECT_EQ(Count("sound:audio/honk"), 1);
  EXPECT_EQ(MotorSpeeds(car), (Speeds{-360, -360}));
  EXPECT_FALSE(controller->IsStopped());
}

TEST_F(VehicleControllerTest, ATapOnAStoppedCarStartsItsTenSecondsAgain) {
  MakeCar();
  Tap({CarId()});
  RunMs(6000);
  const double secondTap = NowMs();
  Tap({CarId()});
  EXPECT_EQ(Count("sound:audio/honk"), 2);
  // Now 15 s after the first tap but 9 s after the second, so an engine start here would mean that
  // the old count was still running.
  RunMs(9000);
  EXPECT_EQ(FirstAt("sound:audio/engine_start"), -1) << "the first tap's count was started anew";
  RunMs(1200);
  EXPECT_NEAR(FirstAt("sound:audio/engine_start") - secondTap, 10000, 40);
}

TEST_F(VehicleControllerTest, ATapDuringTheEngineStartWinsAndTheCarStartsTenSecondsLater) {
  MakeCar();
  Tap({CarId()});
  // The engine started at 10 s and the car would drive off at 10.5 s, so the next tap falls into
  // the gap between them.
  RunMs(10100);  // the engine has just started
  ASSERT_EQ(Count("sound:audio/engine_start"), 1);
  Tap({CarId()});
  // Passes the moment at which the first engine start would have set the car moving.
  RunMs(1000);
  EXPECT_EQ(MotorSpeeds(car), (Speeds{0, 0})) << "the warm-up must not drive off a car just stopped";
  EXPECT_TRUE(controller->IsStopped());
  // Makes 10.6 s since the second tap, enough for its engine start at 10 s and the drive at 10.5
  // s.
  RunMs(9600);
  EXPECT_EQ(Count("sound:audio/engine_start"), 2);
  EXPECT_EQ(MotorSpeeds(car), (Speeds{-360, -360}));
}

TEST_F(VehicleControllerTest, TheBalloonGamesSpeedTakesEffectAtOnceAndAStopEndsBackAtTheCarsOwnSpeed) {
  MakeCar();
  controller->SetSpeed(-900);
  EXPECT_EQ(MotorSpeeds(car), (Speeds{-900, -900}));
  EXPECT_FLOAT_EQ(controller->CurrentSpeed(), -900);
  Tap({CarId()});
  // Covers the ten seconds' stop and the 500 ms of engine start. The car then returns to the -360
  // it was built with, not to the -900 set before the tap.
  RunMs(10600);
  EXPECT_EQ(MotorSpeeds(car), (Speeds{-360, -360}));
}

TEST_F(VehicleControllerTest, TheBeepCompletesWhenTheHornHasSounded) {
  MakeCar();
  const double startAt = NowMs();
  // The wait below gives up after 5 s, so a beep that does not complete fails the assertion and
  // does not hang the test.
  auto beep = controller->PlayBeepSound();
  while (!beep.IsCompleted() && NowMs() - startAt < 5000) RunFrames(1);
  ASSERT_TRUE(beep.IsCompleted());
  EXPECT_NEAR(NowMs() - startAt, LengthMs("audio/honk"), 40);
  EXPECT_EQ(Count("sound:audio/honk"), 1);
}

TEST_F(VehicleControllerTest, ACarDestroyedDuringItsEngineStartEndsQuietly) {
  MakeCar();
  Tap({CarId()});
  // Leaves the car between its engine start and its drive, so it is destroyed with that step still
  // pending.
  RunMs(10100);
  engine::Destroy(car);
  RunMs(1000);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
}  // namespace vehicles_test
