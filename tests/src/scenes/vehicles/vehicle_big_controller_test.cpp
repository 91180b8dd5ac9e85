// The big vehicle: its sound on a body tap, a hop on a tyre tap, the change asked for by a long
// swipe, and its drives in and out of the scene.
#include "src/scenes/vehicles/vehicle_big_controller.hpp"

#include <gtest/gtest.h>

#include "engine/render/display.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/scenes/vehicles/change_vehicle_big_cmd.hpp"
#include "vehicles_fixture.hpp"

namespace vehicles_test {
namespace {

// Keeps the FromRight flag of each change request in order of arrival, so the size of the list is
// also the number of requests.
class SwipeRecorder : public Events::ISubscriber<ChangeVehicleBigCmd> {
 public:
  void OnEventHandler(const ChangeVehicleBigCmd& e) override { seen.push_back(e.FromRight); }
  std::vector<bool> seen;
};

// Builds a bus with tagged tyres and listens for change requests while a test runs. Gestures are
// sent straight to the touch event, so a test sets their distance and direction itself.
class VehicleBigControllerTest : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    bus = Build(CarJson("Bus",
                        {{{"type", "Taggable"}, {"Tags", {"vehicleBig"}}},
                         {{"type", "VehicleBigController"},
                          {"Speed", -300},
                          {"JumpForceY", 6},
                          {"Tires", Tires("Bus")},
                          {"OnClickSound", "audio/bus"},
                          {"JumpSound", "audio/boing"}}},
                        0));
    // Tags each child, which relies on the bus having no children other than its wheels.
    for (const auto& wheel : bus->transform()->Children()) Tag(wheel, "vehicleBigTyre");
    vehicle = bus->GetComponent<VehicleBigController>();
    body = bus->GetComponent<engine::Rigidbody2D>();
    // With gravity off, the upward speed after a hop is the hop's own and does not fade between
    // the call and the check.
    body->SetGravityScale(0);
    recorder = std::make_shared<SwipeRecorder>();
    Events::EventAggregator::Instance().SubscribeEvent(recorder);
  }
  void TearDown() override {
    // The aggregator is shared by the whole process, so a recorder left subscribed would go on
    // into later tests.
    Events::EventAggregator::Instance().UnsubscribeEvent(recorder);
    VehiclesTest::TearDown();
  }

  std::int32_t Wheel() const { return Id(bus->transform()->GetChild(0)->gameObject()); }
  // Sends a finished touch described by where it began, how far it went sideways and which way.
  // Where it ended is left unset.
  static void Gesture(std::vector<std::int32_t> start, bool swipe, float horizontal,
                      DirectionEnum direction = DirectionEnum::Right) {
    TouchInfo info(0);
    info.Phase = engine::TouchPhase::Ended;
    info.IsSwipe = swipe;
    info.StartInstancesIds = std::move(start);
    info.TotalDistanceHorizontal = horizontal;
    info.Direction = direction;
    TouchInspector::OnTouch.Invoke(info);
  }
  static float ScreenWidth() { return static_cast<float>(engine::Display::Width()); }
  // The upward speed a tyre tap gave the body.
  float JumpSpeed() const { return body->Velocity().y; }

  std::shared_ptr<engine::GameObject> bus;
  std::shared_ptr<VehicleBigController> vehicle;
  std::shared_ptr<engine::Rigidbody2D> body;
  std::shared_ptr<SwipeRecorder> recorder;
};

TEST_F(VehicleBigControllerTest, ABodyTapPlaysItsSoundOnceAtATime) {
  Tap({Id(bus)});
  Tap({Id(bus)});
  EXPECT_EQ(Count("sound:audio/bus"), 1) << "the second tap came while the first sound played";
  // Runs past the end of the clip, after which a tap may sound again.
  RunMs(LengthMs("audio/bus") + 50);
  Tap({Id(bus)});
  EXPECT_EQ(Count("sound:audio/bus"), 2);
}

TEST_F(VehicleBigControllerTest, OnlyATapStartingOnTheBodyAloneIsABodyTap) {
  // None of these begins on the body alone: one hits nothing, one the body together with a tyre,
  // and one just a tyre.
  const struct {
    const char* label;
    std::vector<std::int32_t> start;
  } cases[] = {{"empty sky", {}}, {"the body and a tyre", {Id(bus), Wheel()}}, {"a tyre", {Wheel()}}};
  for (const auto& c : cases) {
    Touch(c.start, c.start);
    EXPECT_EQ(Count("sound:audio/bus"), 0) << c.label;
  }
  EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(VehicleBigControllerTest, AShortTapOnATyreHopsFullyStandingAndLessWhileMoving) {
  const float mass = body->Mass();
  // Beginning on a tyre and the body at once still counts as a tyre tap.
  Gesture({Wheel(), Id(bus)}, false, 0.1f * ScreenWidth());
  // The jump force acts as an impulse, so the speed is force over mass: 6 on a mass of 2 would
  // give 3.
  EXPECT_NEAR(JumpSpeed(), 6 / mass, 1e-3f);
  EXPECT_EQ(Count("sound:audio/boing"), 1);

  // Makes the bus count as moving and also clears the first hop's upward speed, so the next
  // reading holds the second hop alone.
  body->SetVelocity({1, 0});
  // Marked as a swipe, but a fifth of the screen's width is short enough to remain a tyre tap.
  Gesture({Wheel()}, true, 0.2f * ScreenWidth());
  // A moving bus gets 0.4 of the full hop, here 2.4 over its mass.
  EXPECT_NEAR(JumpSpeed(), 0.4f * 6 / mass, 1e-3f);
  EXPECT_EQ(Count("sound:audio/boing"), 2);
  EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(VehicleBigControllerTest, ALongSwipeOverItAsksForAChangeAndDoesNothingElse) {
  const auto before = body->Velocity();
  // Distances of 0.35 and 0.5 of the screen's width count as long and 0.2 as short, so the limit
  // lies somewhere between 0.2 and 0.35.
  Gesture({Id(bus)}, true, 0.35f * ScreenWidth(), DirectionEnum::Left);
  Gesture({Wheel()}, true, 0.5f * ScreenWidth(), DirectionEnum::Right);
  EXPECT_EQ(recorder->seen, (std::vector<bool>{true, false})) << "FromRight for a leftward swipe";
  EXPECT_EQ(body->Velocity(), before);
  EXPECT_EQ(Count("sound:audio/boing") + Count("sound:audio/bus"), 0);

  // Long enough, but begun on neither the body nor a tyre.
  Gesture({}, true, 0.5f * ScreenWidth(), DirectionEnum::Left);
  Gesture({Id(bus)}, true, 0.2f * ScreenWidth(), DirectionEnum::Left);
  EXPECT_EQ(recorder->seen.size(), 2u) << "a swipe beside it, or a short one, asks for nothing";
}

// One drive: the call that starts it, the way the bus faces on the road, where it is bound, the
// motor speed expected on each wheel, and whether the bus is gone at the end.
struct DriveCase {
  const char* label;
  void (*start)(VehicleBigController&);
  bool facesLeft;
  float targetX;
  float motorSpeed;
  bool destroyed;
};

TEST_F(VehicleBigControllerTest, DrivesToItsTargetAndStopsFacingRightOrLeavesTheScene) {
  // The bus has a Speed of -300, which drives it right; facing left flips the sign to 300. Driving
  // out is 1.3 times as fast, which gives 390 to the left and -390 to the right.
  const DriveCase cases[] = {
      {"in from the left", [](VehicleBigController& v) { v.StartMoveInFromLeft(); }, false, -2, -300, false},
      {"in from the right", [](VehicleBigController& v) { v.StartMoveInFromRight(); }, true, -2, 300, false},
      {"out to the left", [](VehicleBigController& v) { v.StartMoveOutLeft(false); }, true, -15, 390, false},
      {"out to the right, gone", [](VehicleBigController& v) { v.StartMoveOutRight(true); }, false, 15, -390, true},
  };
  // The same bus serves each case, so the case that destroys it has to come last.
  for (const auto& c : cases) {
    auto from = bus->transform()->Position();
    // Starts four units short of the target on the side the bus comes from: for a target of -2, at
    // 2 when facing left and at -6 when facing right.
    from.x = c.targetX + (c.facesLeft ? 4.0f : -4.0f);
    bus->transform()->SetPosition(from);
    RunFrames(1);
    c.start(*vehicle);
    EXPECT_TRUE(vehicle->IsMoving) << c.label;
    EXPECT_EQ(vehicle->IsLookingLeft(), c.facesLeft) << c.label;
    // The sign factor makes one check serve both ways: the x scale must be negative when facing
    // left and positive when facing right.
    EXPECT_LT(bus->transform()->LocalScale().x * (c.facesLeft ? 1 : -1), 0) << c.label << ": mirrored when left";
    for (float speed : MotorSpeeds(bus)) EXPECT_FLOAT_EQ(speed, c.motorSpeed) << c.label;
    RunFrames(2);
    EXPECT_TRUE(vehicle->IsMoving) << c.label << ": still far from " << c.targetX;
    auto at = bus->transform()->Position();
    // Puts the bus next to its target to save the drive. At -1.95 for a target of -2, a bus going
    // left is just short of it and one going right just beyond, so arrival has to be noticed on
    // either side.
    at.x = c.targetX + 0.05f;
    bus->transform()->SetPosition(at);
    RunFrames(2);
    if (c.destroyed) {
      EXPECT_TRUE(bus->IsDestroyed()) << c.label;
      // A destroyed bus has no resting state left to check.
      continue;
    }
    EXPECT_FALSE(vehicle->IsMoving) << c.label;
    EXPECT_NEAR(bus->transform()->Position().x, c.targetX, 0.1f) << c.label;
    EXPECT_FALSE(vehicle->IsLookingLeft()) << c.label << ": rests facing right";
    for (float speed : MotorSpeeds(bus)) EXPECT_FLOAT_EQ(speed, 0) << c.label;
  }
}

}  // namespace
}  // namespace vehicles_test
