#include "src/scenes/vehicles/vehicle_p5_controller.hpp"

#include <algorithm>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/tag_system.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/vehicles/wheel_motors.hpp"

namespace {
constexpr int kStopMs = 10000;
constexpr float kPutAwayDrop = 15;
const std::string kOverlapTag = "canOverlapHouse";
// Far below any vehicle's driving speed (units per second), and how long it may stay below it
// with its wheel turning before it counts as stuck against the end of its way.
constexpr float kStuckSpeed = 0.05f;
constexpr float kStuckSeconds = 1;

// Along the object's own axes, as the farm house moves its scenery.
void MoveAlongOwnAxes(engine::Transform& t, engine::Vector3 delta) {
  t.SetPosition(t.Position() + t.Rotation() * delta);
}
}  // namespace

void VehicleP5Controller::Start() {
  Actions.push_back(Bind(&VehicleP5Controller::StopAndStart));
  if (const auto wheel = WheelMotor.Lock()) _defaultSpeed = wheel->Motor().MotorSpeed;
  _body = GetComponent<engine::Rigidbody2D>();
  _globalZoom = GlobalZoom::GetInstance();
  AddFocusHandlers();
}

// The focus handlers follow the touch handler: a vehicle put away by a house and shown again
// still brings back the scenery it moved.
void VehicleP5Controller::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &VehicleP5Controller::TouchInspector_OnTouch);
  AddFocusHandlers();
}

void VehicleP5Controller::OnDisable() {
  _onTouch.Reset();
  RemoveFocusHandlers();
}

void VehicleP5Controller::AddFocusHandlers() {
  const auto zoom = _globalZoom.Lock();
  if (!zoom || _onFocusOn.Active()) return;
  _onFocusOn = zoom->FocusOn.Subscribe(*this, &VehicleP5Controller::_zoomable_FocusOn);
  _onFocusOff = zoom->FocusOff.Subscribe(*this, &VehicleP5Controller::_zoomable_FocusOff);
}

void VehicleP5Controller::RemoveFocusHandlers() {
  _onFocusOn.Reset();
  _onFocusOff.Reset();
}

void VehicleP5Controller::SetSpeed(float speed) {
  if (const auto wheel = WheelMotor.Lock()) wheel_motors::Drive(*wheel, speed);
}

// A wheel turning against the end of the track for minutes slowly walks the vehicle up that
// wall until it rolls over: once it has come to a stand there, the wheel holds still.
void VehicleP5Controller::FixedUpdate() {
  const auto wheel = WheelMotor.Lock();
  const auto body = _body.Lock();
  if (!wheel || !body || wheel->Motor().MotorSpeed == 0 || body->Velocity().Magnitude() >= kStuckSpeed) {
    _blockedSeconds = 0;
    return;
  }
  _blockedSeconds += engine::Time::FixedDeltaTime();
  if (_blockedSeconds >= kStuckSeconds) SetSpeed(0);
}

engine::Task<> VehicleP5Controller::StopAndStart() {
  SetSpeed(0);
  auto stand = engine::DelayTimer(kStopMs);
  co_await stand;
  SetSpeed(_defaultSpeed);
}

void VehicleP5Controller::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform()))
    RunAnimation(/*playBackgroundMusic=*/false, /*playMainSound=*/true).Forget();
}

std::vector<std::shared_ptr<engine::GameObject>> VehicleP5Controller::OverlappingObjects() const {
  auto found = TagSystem::FindObjectsWithTag(kOverlapTag).value_or(std::vector<std::shared_ptr<engine::GameObject>>{});
  const auto& own = gameObject()->Name();
  std::erase_if(found, [&](const auto& o) { return o->Name() == own; });
  return found;
}

void VehicleP5Controller::_zoomable_FocusOn(const std::string& sender, const engine::Ref<engine::Transform>&) {
  if (sender != gameObject()->Name() || _overlapingObjectsMoved) return;
  _overlapingObjectsMoved = true;
  for (const auto& o : OverlappingObjects()) {
    o->SetActive(false);
    MoveAlongOwnAxes(*o->transform(), {0, -kPutAwayDrop, 0});
  }
}

void VehicleP5Controller::_zoomable_FocusOff(const std::string&, const engine::Ref<engine::Transform>&) {
  if (!_overlapingObjectsMoved) return;
  for (const auto& o : OverlappingObjects()) {
    MoveAlongOwnAxes(*o->transform(), {0, kPutAwayDrop, 0});
    o->SetActive(true);
  }
  _overlapingObjectsMoved = false;
}

namespace {
const engine::ComponentRegistration<VehicleP5Controller, EntityBaseP5> registration(
    "VehicleP5Controller", {engine::Field("WheelMotor", &VehicleP5Controller::WheelMotor)});
}  // namespace
