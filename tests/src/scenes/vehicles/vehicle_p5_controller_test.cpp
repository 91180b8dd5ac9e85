// The farm vehicles: a tap stops one for ten seconds while it says its name and plays its
// sound; zoomed on it, the scenery in front is put away and brought back.
#include "src/scenes/vehicles/vehicle_p5_controller.hpp"

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "src/core/entities/active_game_object_controller.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "vehicles_fixture.hpp"

namespace vehicles_test {
namespace {

// A rig for driving one vehicle by taps and by focus events sent by hand, with three pieces of
// scenery whose height shows whether they were put away. The camera and its zoom component exist
// before a test makes a vehicle, and the scenery is already tagged by then.
class VehicleP5ControllerTest : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    // A static value outlives a test, so it is emptied here or an earlier test's sound would carry
    // over.
    ActiveGameObjectController::AnimalNameSound.reset();
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    zoom = camera->AddComponent<GlobalZoom>();
    // The order matters: ExpectScenery takes indexes 0 and 1 as the tagged pieces and index 2 as
    // the untagged one.
    for (const auto& [name, tagged] : {std::pair{"Fence", true}, std::pair{"Tree", true}, std::pair{"Rock", false}}) {
      auto o = engine::GameObject::Create(name);
      o->transform()->SetPosition({2, 1, 0});
      if (tagged) Tag(o, "canOverlapHouse");
      scenery.push_back(o);
    }
    RunFrames(1);
  }
  std::shared_ptr<engine::GameObject> MakeTractor() {
    auto json = CarJson("Tractor", {{{"type", "VehicleP5Controller"},
                                     {"WheelMotor", "Tractor"},
                                     {"MainSound", "audio/tractor"},
                                     {"Talks", {{"AudioFileName", "tractor"}}}}});
    auto tractor = Build(json);
    Tag(tractor, "canOverlapHouse");  // its own tag moves nothing
    return tractor;
  }
  // CarJson adds the back wheel's joint first, so the front of the list is the wheel the
  // controller drives; the other stays at index 1.
  static float Motor(const std::shared_ptr<engine::GameObject>& vehicle) { return MotorSpeeds(vehicle).front(); }
  // The events are raised directly on the zoom component, so a test picks the name and the moment
  // without moving the camera.
  void FocusOn(const std::string& name) { zoom->FocusOn.Invoke(name, nullptr); }
  void FocusOff(const std::string& name) { zoom->FocusOff.Invoke(name, nullptr); }
  // Fence and tree: active and where they were, or put away.
  void ExpectScenery(bool putAway, const std::string& label) {
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(scenery[i]->ActiveSelf(), !putAway) << label << ": " << scenery[i]->Name();
      // Putting away lowers a piece by 15, from 1 to -14. A second lowering would give -29, so the
      // exact height also catches a move made twice.
      EXPECT_FLOAT_EQ(scenery[i]->transform()->Position().y, putAway ? -14.0f : 1.0f) << label;
    }
    EXPECT_TRUE(scenery[2]->ActiveSelf()) << label << ": untagged scenery stays";
  }

  std::shared_ptr<GlobalZoom> zoom;
  std::vector<std::shared_ptr<engine::GameObject>> scenery;
};

TEST_F(VehicleP5ControllerTest, ATapStopsItAtOnceThenItsNameAndSoundAndItDrivesOnAfterTenSeconds) {
  auto tractor = MakeTractor();
  EXPECT_FLOAT_EQ(Motor(tractor), -360);
  // Read before the tap, because the name's clip must carry this very time: it may not wait for a
  // later frame.
  const double tapAt = NowMs();
  Tap({Id(tractor)});
  EXPECT_FLOAT_EQ(Motor(tractor), 0);
  EXPECT_EQ(MotorSpeeds(tractor)[1], -360) << "only the wheel with the motor is driven";
  // CarJson gives the joint a torque of 500, so 100000 can only come from the controller.
  EXPECT_EQ(Torques(tractor)[0], 100000);
  // Long enough for both clips one after the other with 200 ms to spare, yet the stop must outlast
  // them.
  RunMs(LengthMs("Talks/tractor_english") + LengthMs("audio/tractor") + 200);
  const double name = FirstAt("sound:Talks/tractor_english");
  const double sound = FirstAt("sound:audio/tractor");
  ASSERT_GE(name, 0);
  EXPECT_EQ(name, tapAt);
  EXPECT_GT(sound, name) << "the name, then the main sound";
  EXPECT_FLOAT_EQ(Motor(tractor), 0);
  while (NowMs() < tapAt + 9950) RunFrames(1);
  EXPECT_FLOAT_EQ(Motor(tractor), 0);
  // The checks close in on ten seconds from both sides: still stopped just after 9950 ms, driving
  // again 100 ms later.
  RunMs(100);
  EXPECT_FLOAT_EQ(Motor(tractor), -360);
}

TEST_F(VehicleP5ControllerTest, EveryTapsStopEndsTenSecondsAfterThatTap) {
  auto tractor = MakeTractor();
  const double start = NowMs();
  // Runs to a time counted from the start of the test, so the steps don't add up their own delays.
  auto at = [&](double ms) {
    while (NowMs() < start + ms) RunFrames(1);
  };
  Tap({Id(tractor)});
  at(5000);
  Tap({Id(tractor)});
  // The second tap at 5000 does not extend the first stop: the motor is back at 10050, not at
  // 15000.
  at(10050);
  EXPECT_FLOAT_EQ(Motor(tractor), -360) << "drives on when the first tap's 10 s are over";
  at(12000);
  Tap({Id(tractor)});
  EXPECT_FLOAT_EQ(Motor(tractor), 0);
  // The tap at 12000 would hold the vehicle until 22000, but the restore left over from 5000 falls
  // due at 15000 and ends that stop early.
  at(15050);
  EXPECT_FLOAT_EQ(Motor(tractor), -360) << "the 5 s tap's restore";
}

TEST_F(VehicleP5ControllerTest, ZoomedOnItTheSceneryIsPutAwayUntilTheNextFocusOff) {
  auto tractor = MakeTractor();
  FocusOn("Barn");
  ExpectScenery(false, "a zoom on another object");
  FocusOff("Barn");
  FocusOn("Tractor");
  ExpectScenery(true, "zoomed on the tractor");
  EXPECT_TRUE(tractor->ActiveSelf());
  FocusOn("Tractor");
  ExpectScenery(true, "a second focus moves nothing further");
  // The name in a focus-off is not compared with the vehicle's own, unlike the name in a focus-on.
  FocusOff("Barn");
  ExpectScenery(false, "any focus-off brings them back");
}

TEST_F(VehicleP5ControllerTest, AVehicleHiddenAndShownAgainStillBringsBackItsScenery) {
  auto tractor = MakeTractor();
  // Hiding before any focus checks that listening to the zoom is taken up again when the vehicle
  // is shown.
  tractor->SetActive(false);
  tractor->SetActive(true);
  FocusOn("Tractor");
  ExpectScenery(true, "after being shown again");
  tractor->SetActive(false);
  FocusOff("Tractor");
  ExpectScenery(true, "a hidden vehicle hears no focus");
  tractor->SetActive(true);
  FocusOff("Tractor");
  // If showing it again had left two listeners, the pieces could rise twice, from -14 to 16
  // instead of 1.
  ExpectScenery(false, "shown again, once");
}

}  // namespace
}  // namespace vehicles_test
