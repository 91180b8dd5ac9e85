/*
 * Moves a big vehicle between points on the x axis by its wheel motors and sorts finished touches
 * into a sound, a hop or a change request. A StartMove call sets the destination and the motor
 * speed; Update then watches the position and ends the trip, either by stopping the vehicle there
 * or by destroying it. Start must have run before a long swipe arrives, because it fetches the
 * event aggregator that the swipe is published on. IsMoving tells others whether a trip is under
 * way.
 */
#include "src/scenes/vehicles/vehicle_big_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/display.hpp"
#include "src/core/entities/talk_bubble_controller.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/input/taggable.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/vehicles/change_vehicle_big_cmd.hpp"
#include "src/scenes/vehicles/wheel_motors.hpp"

namespace {

// Share of the screen width that parts a short touch from a swipe: on a display 1000 wide, a
// horizontal distance of 200 is short and 400 is a swipe.
constexpr float kShortSwipeScreenShare = 0.3f;
constexpr float kStandingSpeed = 0.2f;
constexpr float kMovingJumpShare = 0.4f;
constexpr float kArrivalDistance = 0.1f;
// Both ways in end at this same x, while the ways out end at plus or minus kOutX.
constexpr float kInX = -2;
constexpr float kOutX = 15;
constexpr float kOutSpeedFactor = 1.3f;

bool SharesAny(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  return std::any_of(a.begin(), a.end(), [&](std::int32_t id) { return std::find(b.begin(), b.end(), id) != b.end(); });
}

std::int32_t IdOf(const engine::Transform& t) { return static_cast<std::int32_t>(t.GetInstanceID()); }

}  // namespace

// Only the first child named talkBubble is considered. If there is none, or it has no controller,
// the reference stays empty and showing or hiding the bubble completes at once.
void VehicleBigController::Awake() {
  for (const auto& child : transform()->Children()) {
    if (child->Name() != "talkBubble") continue;
    if (auto bubble = child->GetComponent<TalkBubbleController>()) _talkBubbleCtrl = bubble;
    break;
  }
}

void VehicleBigController::Start() {
  _eventAggregator = &Events::EventAggregator::Instance();
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  // The parent is kept only if it is a big vehicle itself; Update then measures arrival by the
  // parent's position instead of this one's.
  if (auto parent = transform()->Parent(); parent && parent->GetComponent<VehicleBigController>()) _parent = parent;
}

void VehicleBigController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &VehicleBigController::TouchInspector_OnTouch);
}

void VehicleBigController::OnDisable() { _onTouch.Reset(); }

void VehicleBigController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  TouchInspector_OnTouchAsync(touchInfo).Forget();
}

std::vector<std::int32_t> VehicleBigController::TaggedIds() const {
  std::vector<std::int32_t> ids;
  for (const auto& taggable : gameObject()->GetComponentsInChildren<Taggable>())
    ids.push_back(IdOf(*taggable->transform()));
  return ids;
}

// The joint sits on the body; the tyre a child can tap is the wheel it holds.
std::vector<std::int32_t> VehicleBigController::TireIds() const {
  std::vector<std::int32_t> ids;
  for (const auto& tire : Tires) {
    const auto joint = tire.Lock();
    const auto wheel = joint ? joint->ConnectedBody().Lock() : nullptr;
    if (wheel) ids.push_back(IdOf(*wheel->transform()));
  }
  return ids;
}

// Handles a gesture once, when the finger lifts. A tap whose start list holds nothing but this
// object plays the sound; otherwise the touch must have started on a Taggable found under this
// object, and its horizontal distance decides between hop and change request.
engine::Task<> VehicleBigController::TouchInspector_OnTouchAsync(TouchInfo touchInfo) {
  if (touchInfo.Phase != engine::TouchPhase::Ended) co_return;
  const auto tagged = TaggedIds();
  const auto own = IdOf(*transform());
  const auto& started = touchInfo.StartInstancesIds;
  // A tap on empty sky has an empty start list: it is no tap on the body.
  const bool onBodyOnly =
      !started.empty() && std::all_of(started.begin(), started.end(), [own](std::int32_t id) { return id == own; });
  // IsRunning stays set while the sound plays, so a second tap on the body does not start it over.
  if (!IsRunning && !touchInfo.IsSwipe && onBodyOnly) {
    IsRunning = true;
    auto sound = MakeSound();
    co_await sound;
    IsRunning = false;
    co_return;
  }
  if (!SharesAny(started, tagged)) co_return;
  if (touchInfo.TotalDistanceHorizontal < kShortSwipeScreenShare * static_cast<float>(engine::Display::Width())) {
    // A short touch on a tagged part that is not a tyre does nothing.
    if (SharesAny(started, TireIds())) Jump(/*onlyIfStopped=*/true);
    co_return;
  }
  // The command carries a reference to this vehicle, so that a subscriber can tell whether the
  // swipe was meant for its own.
  const auto self = std::static_pointer_cast<VehicleBigController>(shared_from_this());
  _eventAggregator->PublishEvent(ChangeVehicleBigCmd(touchInfo.Direction == DirectionEnum::Left, self));
}

engine::Task<> VehicleBigController::MakeSound() {
  return _soundManager.PlayOnce(OnClickSound, gameObject()->GetCancellationTokenOnDestroy(), OnClickSoundVolume);
}

// With onlyIfStopped, a body faster than kStandingSpeed still hops, but with less force: a
// JumpForceY of 10 becomes 4.
void VehicleBigController::Jump(bool onlyIfStopped) {
  float force = JumpForceY;
  const auto body = _rigidBody.Lock();
  if (onlyIfStopped && body) {
    const auto v = body->Velocity();
    // Speed is measured in both axes, so a vehicle still rising or falling from a hop also gets
    // the weaker one.
    if (std::hypot(v.x, v.y) > kStandingSpeed) force = JumpForceY * kMovingJumpShare;
  }
  _soundManager.PlayOnce(JumpSound, gameObject()->GetCancellationTokenOnDestroy(), 1.0f).Forget();
  if (body) body->AddForce({0, force}, engine::ForceMode2D::Impulse);
}

void VehicleBigController::SetSpeed(float speed) { wheel_motors::DriveAll(Tires, speed); }

// Mirrors the vehicle by flipping the sign of its x scale. The early return matters, since a
// second flip for the same side would turn it back; the flag starts as false, so the unflipped
// picture counts as looking right.
void VehicleBigController::Turn(bool left) {
  if (left == _isLookingLeft) return;
  _isLookingLeft = left;
  auto scale = transform()->LocalScale();
  scale.x = -scale.x;
  transform()->SetLocalScale(scale);
}

// The sign of speed must agree with the side of the destination, since Update only checks for
// nearness and never steers.
void VehicleBigController::StartMove(bool left, float destinationX, float speed) {
  HideTalkBubble().Forget();
  Turn(left);
  _destinationX = destinationX;
  // VehicleBigDriver polls this flag to learn that a trip has ended, so it has to be set as the
  // trip starts.
  IsMoving = true;
  SetSpeed(speed);
}

void VehicleBigController::StartMoveInFromLeft() {
  // Clears what an earlier way out may have left, or the vehicle would be destroyed on arrival.
  _toDestroy = false;
  StartMove(/*left=*/false, kInX, Speed);
}

void VehicleBigController::StartMoveInFromRight() {
  _toDestroy = false;
  // A negative motor speed drives to the left.
  StartMove(/*left=*/true, kInX, -Speed);
}

void VehicleBigController::StartMoveOutLeft(bool destroyAfter) {
  _toDestroy = destroyAfter;
  // Ways out run faster than ways in: a Speed of 2 gives -2.6 here and 2.6 to the right.
  StartMove(/*left=*/true, -kOutX, Speed * -kOutSpeedFactor);
}

void VehicleBigController::StartMoveOutRight(bool destroyAfter) {
  _toDestroy = destroyAfter;
  StartMove(/*left=*/false, kOutX, Speed * kOutSpeedFactor);
}

void VehicleBigController::StopMove(bool /*hardStop*/) {
  IsMoving = false;
  SetSpeed(0);
  if (const auto body = _rigidBody.Lock()) {
    const auto v = body->Velocity();
    body->SetVelocity({-v.x, -v.y});
  }
  // Without a destination Update returns at once, so one arrival is not handled again in the next
  // frame.
  _destinationX.reset();
}

void VehicleBigController::Update() {
  if (!_destinationX) return;
  const auto parent = _parent.Lock();
  const float x = (parent ? parent : transform())->Position().x;
  const float target = *_destinationX;
  // Arrival is a window around the target, not an exact hit: for -2 it lies between -2.1 and -1.9.
  if (std::abs(x - target) >= kArrivalDistance) return;
  if (_toDestroy) {
    // Cleared before the destruction, so that another Update could not ask for it twice.
    _destinationX.reset();
    engine::Destroy(gameObject());
    return;
  }
  StopMove(/*hardStop=*/true);
  auto position = transform()->Position();
  // Removes the remainder of up to 0.1 that the arrival window allows.
  position.x = target;
  transform()->SetPosition(position);
  DisplayTalkBubble().Forget();
  // A vehicle that came in from the right still looks left here; at rest it looks right again.
  Turn(/*left=*/false);
}

engine::Task<> VehicleBigController::DisplayTalkBubble() {
  const auto bubble = _talkBubbleCtrl.Lock();
  // ShowTalkBubble switches off hiding as well as showing, so a bubble without it is left as it
  // is.
  if (!bubble || !ShowTalkBubble) return engine::CompletedTask();
  return bubble->Show();
}

engine::Task<> VehicleBigController::HideTalkBubble() {
  const auto bubble = _talkBubbleCtrl.Lock();
  if (!bubble || !ShowTalkBubble) return engine::CompletedTask();
  return bubble->Hide();
}

namespace {
const engine::ComponentRegistration<VehicleBigController> registration(
    "VehicleBigController", {
                                engine::Field("Speed", &VehicleBigController::Speed),
                                engine::Field("JumpForceY", &VehicleBigController::JumpForceY),
                                engine::Field("ShowTalkBubble", &VehicleBigController::ShowTalkBubble),
                                engine::Field("Tires", &VehicleBigController::Tires),
                                engine::Field("OnClickSound", &VehicleBigController::OnClickSound),
                                engine::Field("OnClickSoundVolume", &VehicleBigController::OnClickSoundVolume),
                                engine::Field("JumpSound", &VehicleBigController::JumpSound),
                            });
}  // namespace
