/*
 * Runs a soft-body cloud that drifts, follows a dragging finger, answers a tap with rain or
 * thunder and may burst when squeezed. Update looks for the body's points by name until the centre
 * turns up, and then starts the drift once. Drift and squeeze both run through MoveJointAsync,
 * which stands still while IsSwipe is set so that the drag alone moves the points. The touch
 * handler records whether the cloud is under the finger, and the swipe handler relies on it. Two
 * flags, for a running effect and a running burst, keep taps from overlapping them.
 */
#include "src/scenes/clouds/jelly_cloud_controller.hpp"

#include <algorithm>
#include <random>
#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/trace.hpp"
#include "engine/render/camera.hpp"
#include "engine/softbody/soft_body.hpp"
#include "engine/time/time.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/core/util/unity_helper.hpp"

namespace {

// Refills the timer each time it runs out, so it does not set the length of the first protection.
constexpr float kProtectedAfterLaterDragSec = 10;

std::shared_ptr<engine::Rigidbody2D> BodyOf(const std::string& name) {
  const auto object = engine::GameObject::Find(name);
  return object ? object->GetComponent<engine::Rigidbody2D>() : nullptr;
}

// Instance ids are narrowed to 32 bits to match the type of the touch lists.
bool Holds(const std::vector<std::int32_t>& hits, const engine::Transform& transform) {
  const auto self = static_cast<std::int32_t>(transform.GetInstanceID());
  return std::find(hits.begin(), hits.end(), self) != hits.end();
}

}  // namespace

void JellyCloudController::Start() {
  _animator = GetComponent<engine::Animator>();
  _meshRenderer = GetComponent<engine::MeshRenderer>();
  if (const auto particles = transform()->Find("Cloud Particle Explosion"))
    _particleSystem = particles->gameObject()->GetComponent<engine::ParticleSystem>();
  _soundManager.emplace(*this);
}

void JellyCloudController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &JellyCloudController::TouchInspector_OnTouch);
  _onSwipe = TouchInspector::OnSwipeMoving.Subscribe(*this, &JellyCloudController::TouchInspector_OnSwipe);
}

// The point moves end quietly with the cloud instead of failing on its destroyed points.
void JellyCloudController::OnDestroy() {
  StopMoveCloud();
  StopSqueeze();
}

void JellyCloudController::OnDisable() {
  _onTouch.Reset();
  _onSwipe.Reset();
}

bool JellyCloudController::Initialize() {
  const std::string& name = gameObject()->Name();
  const auto centre = BodyOf(engine::SoftBody::CentralPointName(name));
  // The caller tries again on the next frame until the centre can be found.
  if (!centre) return false;
  // The centre must come first: the drift, drag and squeeze all take index 0 for it. Ring points
  // follow in number order, and those not found leave no gap.
  PointsRigids.clear();
  PointsRigids.emplace_back(centre);
  for (int n = 0; n <= JellyPointsNumber; ++n)
    if (const auto point = BodyOf(engine::SoftBody::RingPointName(name, n))) PointsRigids.emplace_back(point);
  _isInitialized = true;
  return true;
}

void JellyCloudController::Update() {
  if (!_isInitialized && !Initialize()) return;
  // A zero distance or a speed not above zero means no drift; the flag keeps a later frame from
  // starting it again.
  if (!_driftStarted && MoveOnStartDistanceX != 0 && MoveOnStartSpeed > 0) {
    _driftStarted = true;
    const auto centre = PointsRigids[0]->transform()->Position();
    MoveCloud({centre.x + MoveOnStartDistanceX, centre.y, 0}, MoveOnStartSpeed);
  }
  FollowWithEffects();
  if (IsSwipe) IsSwipePrelonged = true;
  if (IsSwipePrelonged) {
    // Time runs during the drag as well, and a new drag does not refill it. If the finger is still
    // dragging when it runs out, the next Update sets the flag again with the full 10 seconds.
    // CloudDispatcher does not recycle the cloud while the flag is set.
    _swipePrlongedTimer -= engine::Time::DeltaTime();
    if (_swipePrlongedTimer < 0) {
      IsSwipePrelonged = false;
      _swipePrlongedTimer = kProtectedAfterLaterDragSec;
    }
  }
}

void JellyCloudController::FollowWithEffects() {
  if (PointsRigids.size() < 2) return;
  const auto ring = PointsRigids[1].Lock();
  if (!ring) return;
  const auto at = ring->transform()->Position();
  for (const char* name : {"Rain", "Thunder"})
    if (const auto child = transform()->Find(name)) child->SetPosition(at);
}

// Replaces a drift already under way, so that two routines never pull the centre to different
// places.
void JellyCloudController::MoveCloud(engine::Vector3 endPosition, float speed) {
  if (!_isInitialized) return;
  if (_moveCloudCoroutine) _moveCloudCoroutine->Stop();
  const auto centre = PointsRigids[0].Lock();
  if (!centre) return;
  _moveCloudCoroutine = MoveJointAsync(centre, centre->transform()->Position(), endPosition, speed, nullptr);
}

engine::Routine JellyCloudController::MoveJointAsync(engine::Ref<engine::Rigidbody2D> objectToMove, engine::Vector3 a,
                                                     engine::Vector3 b, float speed, Callback callback) {
  const float length = (b - a).Magnitude();
  // Share of the path covered per physics step: 10 units at speed 2 with a 0.02 s step gives
  // 0.004, or about 250 steps and 5 seconds. A path of no length is finished in one step instead
  // of dividing by zero.
  const float step = length > 0 ? speed / length * engine::Time::FixedDeltaTime() : 1.0f;
  float t = 0;
  // Captures the coroutine's own copy of the parameter, which lives in its frame across the waits.
  // Depth is left as it is; only x and y follow the path.
  const auto place = [&objectToMove](engine::Vector3 at) {
    const auto body = objectToMove.Get();  // MissingReferenceError once the point is gone
    body->transform()->SetPosition({at.x, at.y, body->transform()->Position().z});
  };
  while (t <= 1) {
    // During a drag t does not advance, so the path resumes from the same share once the finger
    // lifts.
    if (!IsSwipe) {
      t += step;
      place(engine::Vector3::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)));
    }
    auto next = engine::NextPhysicsStep();
    co_await next;
  }
  // Without a callback the point is put on b at every physics step until the routine is stopped;
  // this is how a squeezed point stays in the middle. With one, the callback is started once and
  // the routine ends.
  while (true) {
    if (!IsSwipe) {
      place(b);
      if (callback) {
        callback().Forget();
        co_return;
      }
    }
    auto next = engine::NextPhysicsStep();
    co_await next;
  }
}

void JellyCloudController::StopMoveCloud() {
  if (_moveCloudCoroutine) _moveCloudCoroutine->Stop();
}

void JellyCloudController::StopSqueeze() {
  if (_squeezeCoroutine1) _squeezeCoroutine1->Stop();
  if (_squeezeCoroutine2) _squeezeCoroutine2->Stop();
}

void JellyCloudController::Squeeze(float speed) {
  // Needs the centre and two ring points.
  if (PointsRigids.size() < 3) return;
  const auto centre = PointsRigids[0].Lock();
  const auto first = PointsRigids[1].Lock();
  const auto second = PointsRigids[2].Lock();
  if (!centre || !first || !second) return;
  // A second finger on the cloud starts the squeeze over; the first pair would otherwise go
  // on holding its ring point in the middle with nothing left to stop it.
  StopSqueeze();
  const auto p = centre->transform()->Position();
  _squeezeCoroutine1 = MoveJointAsync(first, first->transform()->Position(), p, speed, nullptr);
  // Only the second point carries the callback, so one squeeze reports its end once.
  _squeezeCoroutine2 =
      MoveJointAsync(second, second->transform()->Position(), p, speed, [this] { return AfterSqueeze(); });
}

engine::Task<> JellyCloudController::AfterSqueeze() {
  // A cloud already burst, still hidden, does not burst again under a finger held on it.
  if (!ExplodeOnSqueeze || _explosionIsRunning) co_return;
  // Stays set through burst, pause and return, so that meanwhile a tap starts no effect and
  // another squeeze no second burst.
  _explosionIsRunning = true;
  auto explode = Explode();
  co_await explode;
  if (AppearAfterExplode) {
    auto wait = UniTaskHelper::DelaySmart(kAppearAfterBurstMs, gameObject()->GetCancellationTokenOnDestroy());
    co_await wait;
    auto appear = Appear();
    co_await appear;
  }
  _explosionIsRunning = false;
}

engine::Task<> JellyCloudController::Explode() {
  if (engine::Trace::Enabled())
    engine::Trace::Emit("event", {{"type", "Explode"}, {"fields", {{"object", gameObject()->Path()}}}});
  Hide();
  const auto particles = _particleSystem.Lock();
  // The wait below matches the particles' lifetime, for example 1.5 s gives 1500 ms, so the object
  // is not destroyed while they are still flying. Without a particle system the wait is zero.
  const float lifetimeSec = particles ? particles->StartLifetime() : 0.0f;
  if (particles) particles->Play();
  auto wait = engine::DelayTimer(static_cast<int>(lifetimeSec * 1000));
  co_await wait;
  if (!AppearAfterExplode) engine::Destroy(std::static_pointer_cast<engine::Object>(gameObject()));
}

// The mesh is made visible before the animation plays, since Hide switched its renderer off for
// the burst.
engine::Task<> JellyCloudController::Appear() {
  Show();
  PlayState("Appear");
  auto wait = UniTaskHelper::DelaySmart(kAppearMs, gameObject()->GetCancellationTokenOnDestroy());
  co_await wait;
  PlayState("Empty");
}

engine::Task<> JellyCloudController::SetRain() { return PlayEffect("Rain", "Rain", RainSound, 0.8f, 0); }

engine::Task<> JellyCloudController::SetThunder() {
  return PlayEffect("Thunder", "Thunders", ThunderSound, 1.0f, kThunderAfterSoundMs);
}

engine::Task<> JellyCloudController::PlayEffect(const char* childName, const char* state,
                                                std::shared_ptr<engine::AudioClip> clip, float volume,
                                                int afterSoundMs) {
  // Blocks further taps until the effect has ended and its child is switched off again.
  _faceAnimIsOn = true;
  const auto effect = UnityHelper::FindInActiveObjectByName(childName, gameObject()->Name());
  if (effect)
    effect->SetActive(true);
  else
    SceneData::Warn(*this, std::string("no \"") + childName + "\" to show");
  PlayState(state);
  // Tied to the cloud's destruction, and given to both the sound and the pause after it.
  const auto token = gameObject()->GetCancellationTokenOnDestroy();
  // _soundManager is filled in Start; the tap handler checks it before coming here, and other
  // callers must not come earlier.
  auto sound = _soundManager->PlayOnce(std::move(clip), token, volume);
  co_await sound;
  if (afterSoundMs > 0) {
    auto wait = UniTaskHelper::DelaySmart(afterSoundMs, token);
    co_await wait;
  }
  PlayState("Empty");
  if (effect) effect->SetActive(false);
  _faceAnimIsOn = false;
}

engine::Task<> JellyCloudController::PlayTouchEffect() {
  const auto particles = _particleSystem.Lock();
  if (!particles) co_return;
  particles->Play();
  // Lets the particles run for a third of their lifetime: 1.5 s gives 500 ms. The system is locked
  // again afterwards because it may be gone by then.
  auto wait = engine::DelayTimer(static_cast<int>(particles->StartLifetime() * 1000 / 3));
  co_await wait;
  if (const auto still = _particleSystem.Lock()) still->Stop();
}

void JellyCloudController::Hide() {
  if (const auto renderer = _meshRenderer.Lock()) renderer->SetEnabled(false);
}

void JellyCloudController::Show() {
  if (const auto renderer = _meshRenderer.Lock()) renderer->SetEnabled(true);
}

void JellyCloudController::PlayState(const char* state) {
  gameObject();  // throws once the cloud is gone
  if (const auto animator = _animator.Lock()) animator->Play(state);
}

void JellyCloudController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // Kept for the swipe handler, which has no hit test of its own.
  _objectTouched = Holds(touchInfo.EndInstancesIds, *transform());
  if (touchInfo.Phase == engine::TouchPhase::Ended) {
    IsSwipe = false;
    if (!touchInfo.IsSwipe && _objectTouched && !_faceAnimIsOn && !_explosionIsRunning && _soundManager) {
      std::mt19937 generator(engine::Random::NextSeed());
      const int draw = std::uniform_int_distribution<int>(1, 9)(generator);
      // Of the draws 1 to 9 four are even, so thunder has 4 chances in 9 and rain 5. With thunder
      // disabled, even draws fall to rain; with rain disabled, odd draws do nothing.
      if (draw % 2 == 0 && ThudnersEnabled)
        SetThunder().Forget();
      else if (RainEnabled)
        SetRain().Forget();
    }
  }
  if (!touchInfo.IsSwipe && _objectTouched && touchInfo.Phase != engine::TouchPhase::Ended) {
    Squeeze(kSqueezeSpeed);
    return;
  }
  // Reached when the finger lifts, turns into a swipe or leaves the cloud. Letting go before the
  // second point arrives at the middle thus prevents the burst.
  if (_squeezeCoroutine1 && _squeezeCoroutine2) StopSqueeze();
}

void JellyCloudController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
  // Once set, the drag holds even if the finger outruns the cloud; it is cleared when the touch
  // handler sees the touch end.
  if ((touchInfo.Phase == engine::TouchPhase::Began || touchInfo.Phase == engine::TouchPhase::Moved) && _objectTouched)
    IsSwipe = true;
  if (!IsSwipe || PointsRigids.empty()) return;
  const auto camera = engine::Camera::Main();
  const auto centre = PointsRigids[0].Lock();
  if (!camera || !centre) return;
  // One offset for all points keeps the cloud's shape: a finger at x = 3 with the centre at 1
  // shifts each by 2. Height does not change.
  const float dx = camera->ScreenToWorldPoint(touchInfo.EndPosition).x - centre->transform()->Position().x;
  for (const auto& point : PointsRigids)
    if (const auto body = point.Lock()) body->MovePosition(body->Position() + engine::Vector2{dx, 0});
}

namespace {
const engine::ComponentRegistration<JellyCloudController> registration(
    "JellyCloudController", {
                                engine::Field("JellyPointsNumber", &JellyCloudController::JellyPointsNumber),
                                engine::Field("AppearAfterExplode", &JellyCloudController::AppearAfterExplode),
                                engine::Field("ExplodeOnSqueeze", &JellyCloudController::ExplodeOnSqueeze),
                                engine::Field("ThudnersEnabled", &JellyCloudController::ThudnersEnabled),
                                engine::Field("RainEnabled", &JellyCloudController::RainEnabled),
                                engine::Field("ThunderSound", &JellyCloudController::ThunderSound),
                                engine::Field("RainSound", &JellyCloudController::RainSound),
                            });
}  // namespace
