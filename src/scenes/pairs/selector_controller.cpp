/*
 * Runs a matching game: a big picture stands at the first placeholder, and the player taps the
 * container that holds its partner. StartGame fills the containers and begins the first round; a
 * tap then leads to SignalCorrectAnswer or SignalWrongAnswer. A right answer sets
 * _correctAnswerReady, on which Update counts down and has RemoveAndShowNextPair clear the pair
 * and begin the next round. The Instantiated state of the records in Objects decides what may be
 * picked, and _bigObject and _smallObjectTarget are indices into that list, so reordering it must
 * move them too.
 */
#include "src/scenes/pairs/selector_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>

#include "engine/async/scheduler.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/list_helper.hpp"
#include "src/core/util/scene_data.hpp"

namespace {

constexpr engine::Color kWrongRed{1, 0, 0, 1};

engine::Quaternion AboutY(float degrees) { return engine::Quaternion::Euler(0, degrees, 0); }

}  // namespace

void SelectorController::Start() { StartGame().Forget(); }

void SelectorController::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &SelectorController::TouchInspector_OnTouch);
}

void SelectorController::OnDisable() { _touchHandler.Reset(); }

// Takes an index from 0 to kContainerCount - 1. The methods reach the containers through here, so
// a scene with too few of them, or with an empty slot, fails with a message that says which.
SelectorController::GameObjectPtr SelectorController::Container(int index) const {
  if (static_cast<int>(Containers.size()) < kContainerCount)
    throw MissingComponentError(SceneData::Describe(*this) + ": it needs " + std::to_string(kContainerCount) +
                                " containers, it has " + std::to_string(Containers.size()));
  return SceneData::Require(Containers[static_cast<std::size_t>(index)], *this, "container " + std::to_string(index));
}

std::shared_ptr<engine::SpriteRenderer> SelectorController::SpriteOf(const GameObjectPtr& container) {
  auto sprite = container->GetComponent<engine::SpriteRenderer>();
  if (!sprite) throw MissingComponentError("container '" + container->Path() + "' has no SpriteRenderer");
  return sprite;
}

engine::Task<> SelectorController::StartGame() {
  const auto camera = engine::Camera::Main();
  if (!camera) throw MissingComponentError(SceneData::Describe(*this) + ": there is no main camera");
  // The orthographic size is half the height of the view: size 5 with aspect 1.6 gives a screen 10
  // high and 16 wide.
  _screenHeight = camera->OrthographicSize() * 2;
  _screenWidth = _screenHeight * camera->Aspect();
  _correctTimerDelayTimerInSec = CorrectTimerDelayInSec;
  // The placeholders only mark positions, so they are shrunk to nothing.
  for (const auto* placeholder : {&FirstPlaceholder, &SecondPlaceholder})
    SceneData::Require(*placeholder, *this, "placeholder")->transform()->SetLocalScale({0, 0, 0});
  for (int i = 0; i < kContainerCount; ++i) {
    const auto container = Container(i);
    // Recorded before any tap can tint a container; SignalWrongAnswer goes back to this colour.
    _containerColors[container.get()] = SpriteOf(container)->GetColor();
  }
  // The searches below take the first record that fits, so this shuffle is what makes the choice
  // of pictures random.
  ShuffleObjects();
  InitializeContainers().Forget();
  // Goes before the loop: with the containers still empty any picture may become the big one, and
  // its partner gets a random container. The loop then fills the others with pictures of other
  // pairs, so three containers need at least three pairs.
  InitalizeNewPair(/*withMoveDown=*/false).Forget();
  while (const auto container = GetEmptyContainer()) {
    const auto object = GetSmallObject();
    if (!object)
      throw std::runtime_error(SceneData::Describe(*this) + ": the Objects hold too few pairs to fill the containers");
    InitializeSmall(container, *object);
  }
  if (AfterFirstInitialization) {
    auto hook = AfterFirstInitialization(Objects);
    co_await hook;
  }
}

// The containers come down from above: the left one, then the right one, then the middle.
engine::Task<> SelectorController::InitializeContainers() {
  // The left container's height in the scene becomes the resting height of all three. It must be
  // read before they are lifted by a screen, and later rounds lower their container to it.
  _positionY = Container(0)->transform()->Position().y;
  // A screen 16 wide puts them at x -4, 0 and 4.
  const float xs[kContainerCount] = {-0.25f * _screenWidth, 0, 0.25f * _screenWidth};
  for (int i = 0; i < kContainerCount; ++i) {
    const auto t = Container(i)->transform();
    const auto at = t->Position();
    t->SetPosition({xs[i], at.y + _screenHeight, at.z});
  }
  const auto ct = GetCancellationTokenOnDestroy();
  const int order[kContainerCount] = {0, 2, 1};
  for (int k = 0; k < kContainerCount; ++k) {
    if (k > 0) {
      auto wait = UniTaskHelper::DelaySmart(500, ct);
      co_await wait;
      if (ct.IsCancellationRequested()) co_return;
    }
    // The descents overlap: they start half a second apart and take 2 seconds each.
    engine::Tweens::MoveY(Container(order[k])->transform(), _positionY, 2).SetEase(Ease, 1.0f, 1.0f);
  }
}

// A container counts as empty when it has no child, which SignalCorrectAnswer brings about by
// taking the picture out. Picks at random among the empty ones; null, when all are full, ends the
// loop in StartGame.
SelectorController::GameObjectPtr SelectorController::GetEmptyContainer() const {
  std::vector<GameObjectPtr> empty;
  for (int i = 0; i < kContainerCount; ++i) {
    auto container = Container(i);
    if (container->transform()->ChildCount() == 0) empty.push_back(std::move(container));
  }
  if (empty.empty()) return nullptr;
  std::mt19937 generator(engine::Random::NextSeed());
  return empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(generator)];
}

// The first available picture of a pair that is not on screen or used already.
SelectorController::Index SelectorController::GetSmallObject() const {
  // One shown or used member puts the whole pair out of reach. A picture found here is therefore
  // never a second partner for the big picture, nor a partner of another small one.
  std::set<std::string> inPlay;
  for (const auto& o : Objects)
    if (o.Instantiated != SelectableTypeEnum::NotYet) inPlay.insert(o.PairName);
  for (std::size_t i = 0; i < Objects.size(); ++i)
    if (Objects[i].Instantiated == SelectableTypeEnum::NotYet && !inPlay.contains(Objects[i].PairName)) return i;
  return std::nullopt;
}

void SelectorController::InitializeSmall(const GameObjectPtr& container, std::size_t index) {
  auto& object = Objects[index];
  if (!object.GameObj)
    throw std::runtime_error(SceneData::Describe(*this) + ": '" + object.PairName + "' has no GameObj");
  object.Instantiated = SelectableTypeEnum::AsSmall;
  // The container must be empty beforehand: ExamineObjectSelection looks only at its first child.
  const auto copy = engine::Instantiate(object.GameObj, container->transform());
  const auto t = copy->transform();
  t->SetLocalPosition({object.Center.x, object.Center.y, 0});
  t->SetLocalScale({object.LocalScale, object.LocalScale, object.LocalScale});
  t->SetLocalRotation(AboutY(object.RoatationY));
  object.Instation = copy;
}

// Chooses the first available picture whose partner already waits in a container, or any available
// one when no small picture is shown. The copy is placed off screen, and MoveBigIn brings it in.
void SelectorController::InitializeBig() {
  std::set<std::string> smallPairs;
  for (const auto& o : Objects)
    if (o.Instantiated == SelectableTypeEnum::AsSmall) smallPairs.insert(o.PairName);
  // The loop runs only while nothing is found, so last round's index has to go first.
  _bigObject.reset();
  for (std::size_t i = 0; i < Objects.size() && !_bigObject; ++i)
    if (Objects[i].Instantiated == SelectableTypeEnum::NotYet &&
        (smallPairs.empty() || smallPairs.contains(Objects[i].PairName)))
      _bigObject = i;
  if (!_bigObject)
    throw std::runtime_error(SceneData::Describe(*this) +
                             ": no available picture is a partner of the pictures in the containers");
  auto& big = Objects[*_bigObject];
  if (!big.GameObj) throw std::runtime_error(SceneData::Describe(*this) + ": '" + big.PairName + "' has no GameObj");
  big.Instantiated = SelectableTypeEnum::AsBig;
  const auto copy = engine::Instantiate(big.GameObj, transform());
  big.Instation = copy;
  const auto place = SceneData::Require(FirstPlaceholder, *this, "FirstPlaceholder")->transform()->Position();
  const auto t = copy->transform();
  if (big.LocalScaleWhenBig > 0)
    t->SetLocalScale({big.LocalScaleWhenBig, big.LocalScaleWhenBig, big.LocalScaleWhenBig});
  else
    t->SetLocalScale(big.GameObj->transform()->LocalScale());
  t->SetLocalRotation(AboutY(big.RoatationYWhenBig));
  // One screen to the left, its lowest edge on the placeholder: measured at the size it is
  // shown at, or a picture scaled up would sink below the placeholder.
  t->SetPosition(
      {place.x - _screenWidth, place.y + GetDistanceToBottomOfObject(*t, /*useLocalScaleFactor=*/false), place.z});
}

// Relies on the place InitializeBig has just given the copy: the height worked out there is kept,
// apart from the picture's own adjustment, and only x travels to the placeholder.
void SelectorController::MoveBigIn() {
  const auto& big = Objects[*_bigObject];
  const auto t = big.Instation.Get()->transform();
  const auto place = SceneData::Require(FirstPlaceholder, *this, "FirstPlaceholder")->transform()->Position();
  const auto at = t->Position();
  engine::Tweens::Move(t, {place.x + big.BigObjectAdjust.x, at.y + big.BigObjectAdjust.y, at.z}, 2);
}

// Begins a round, or does nothing when no container is free. The order matters: the big picture
// decides the pair, the pair decides the partner, and only then is it known what the empty
// container needs. There is no wait before the hook, so StartGame finds this container filled when
// it goes on to the others.
engine::Task<> SelectorController::InitalizeNewPair(bool withMoveDown) {
  const auto container = GetEmptyContainer();
  if (!container) co_return;
  InitializeBig();
  MoveBigIn();
  // Neither the big picture itself nor a member used already: with pairs of three or more,
  // a used member would leave no container holding the partner.
  const std::string pair = Objects[*_bigObject].PairName;
  _smallObjectTarget.reset();
  for (std::size_t i = 0; i < Objects.size() && !_smallObjectTarget; ++i)
    if (Objects[i].PairName == pair && Objects[i].Instantiated != SelectableTypeEnum::AsBig &&
        Objects[i].Instantiated != SelectableTypeEnum::WasInstantiated)
      _smallObjectTarget = i;
  if (!_smallObjectTarget)
    throw std::runtime_error(SceneData::Describe(*this) + ": '" + pair + "' has no partner to show");
  // In the first round the partner is not on screen yet, so it takes the free container itself.
  if (Objects[*_smallObjectTarget].Instantiated == SelectableTypeEnum::NotYet) {
    InitializeSmall(container, *_smallObjectTarget);
  } else {
    // The partner is on screen already: the container gets a new distractor.
    auto other = GetSmallObject();
    // Nothing is left once every pair has a member shown or used. The used pictures then become
    // available again in a new order, while those on screen keep their state.
    if (!other) {
      ResetWasInstantiation(/*shuffle=*/true);
      other = GetSmallObject();
    }
    if (!other) throw std::runtime_error(SceneData::Describe(*this) + ": no picture is left for the empty container");
    InitializeSmall(container, *other);
  }
  if (AfterNewPairInitialization) {
    auto hook = AfterNewPairInitialization(CopyOf(_bigObject), CopyOf(_smallObjectTarget));
    co_await hook;
  }
  // After a right answer the container waits above the view; it comes down only now that it holds
  // its new picture.
  if (withMoveDown) engine::Tweens::MoveY(container->transform(), _positionY, 2).SetEase(Ease, 1.0f, 1.0f);
}

void SelectorController::ResetWasInstantiation(bool shuffle) {
  if (shuffle) ShuffleObjects();
  for (auto& o : Objects)
    if (o.Instantiated == SelectableTypeEnum::WasInstantiated) o.Instantiated = SelectableTypeEnum::NotYet;
}

// Reorders the records and keeps both indices on the records they meant. order[k] is the old index
// of what lands at place k, so an index's new value is the place where it is found: with order {2,
// 0, 1}, old index 0 becomes 1.
void SelectorController::ShuffleObjects() {
  std::vector<std::size_t> order(Objects.size());
  std::iota(order.begin(), order.end(), 0);
  ListHelper::Shuffle(order);
  std::vector<SelectableObject> shuffled;
  shuffled.reserve(Objects.size());
  const auto follow = [&](Index& index) {
    if (index) index = static_cast<std::size_t>(std::ranges::find(order, *index) - order.begin());
  };
  for (const std::size_t i : order) shuffled.push_back(std::move(Objects[i]));
  follow(_bigObject);
  follow(_smallObjectTarget);
  Objects = std::move(shuffled);
}

SelectorController::GameObjectPtr SelectorController::CopyOf(Index object) const {
  return object ? Objects[*object].Instation.Lock() : nullptr;
}

// The pointer leads into Objects, so it must not be kept across a shuffle, which replaces the
// list's contents.
const SelectableObject* SelectorController::BigObject() const { return _bigObject ? &Objects[*_bigObject] : nullptr; }

const SelectableObject* SelectorController::SmallObjectTarget() const {
  return _smallObjectTarget ? &Objects[*_smallObjectTarget] : nullptr;
}

// The last of the containers that took the tap wins.
void SelectorController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  GameObjectPtr tapped;
  for (int i = 0; i < kContainerCount; ++i) {
    const auto container = Container(i);
    if (touchInfo.WasOnlyClicked(*container->transform())) tapped = container;
  }
  if (tapped) ExamineObjectSelection(tapped).Forget();
}

engine::Task<> SelectorController::ExamineObjectSelection(GameObjectPtr container) {
  // A container whose picture has flown out has no child until the next round, so taps on it end
  // here.
  if (container->transform()->ChildCount() == 0) co_return;
  const auto child = container->transform()->GetChild(0)->gameObject();
  // Compares the copies themselves, not their pair names.
  if (child == CopyOf(_smallObjectTarget)) {
    auto correct = SignalCorrectAnswer(container, child);
    co_await correct;
  } else {
    auto wrong = SignalWrongAnswer(container);
    co_await wrong;
  }
}

// Moves the partner out to the second placeholder while the container fades and flies off, then
// lets Update begin its countdown.
engine::Task<> SelectorController::SignalCorrectAnswer(GameObjectPtr container, GameObjectPtr child) {
  // The picture is still in the container during the short pause below, so without this a second
  // tap there would start the whole answer again.
  if (_mainAnimIsOn && _lastClickedContainer.Lock() == container) co_return;
  _lastClickedContainer = container;
  _mainAnimIsOn = true;
  const auto ct = GetCancellationTokenOnDestroy();
  if (SoundOnSuccess) {
    _soundManager.PlayOnce(SoundOnSuccess, ct, 1.0f).Forget();
    auto wait = UniTaskHelper::DelaySmart(100, ct);
    co_await wait;
  }
  if (SuccessClicked) SuccessClicked(CopyOf(_bigObject), CopyOf(_smallObjectTarget)).Forget();
  // Taken after the pause and not used past the next one, because a shuffle would put another
  // record in this place.
  const auto& partner = Objects[*_smallObjectTarget];
  const float scale =
      partner.LocalScaleWhenBig > 0 ? partner.LocalScaleWhenBig : partner.GameObj->transform()->LocalScale().x;
  // Keeping the world position avoids a jump on screen. Without a parent the picture no longer
  // follows the container upward, and the container counts as empty for the next round.
  child->transform()->SetParent(nullptr, /*worldPositionStays=*/true);
  engine::Tweens::Fade(SpriteOf(container), 0, 1);
  const auto place = SceneData::Require(SecondPlaceholder, *this, "SecondPlaceholder")->transform()->Position();
  const auto t = child->transform();
  // Its pivot height at the size it grows to, so that it ends standing on the placeholder.
  const float standHeight = GetDistanceToBottomOfObject(*t, /*useLocalScaleFactor=*/true) * scale;
  engine::Tweens::Move(
      t, {place.x + partner.SmallObjectAdjust.x, place.y + standHeight + partner.SmallObjectAdjust.y, place.z}, 2);
  engine::Tweens::Scale(t, scale, 2);
  auto beforeFlight = UniTaskHelper::DelaySmart(1000, ct);
  co_await beforeFlight;
  engine::Tweens::MoveY(container->transform(), _screenHeight, 1);  // up out of view
  auto beforeFadeIn = UniTaskHelper::DelaySmart(1000, ct);
  co_await beforeFadeIn;
  // The container was faded out before it flew off; it becomes visible again out of view, ready
  // for its next descent.
  engine::Tweens::Fade(SpriteOf(container), 1, 1);
  _mainAnimIsOn = false;
  // The partner's 2-second move is covered by the two waits above, so the countdown does not start
  // while it is still on its way.
  _correctAnswerReady = true;
}

engine::Task<> SelectorController::SignalWrongAnswer(GameObjectPtr container) {
  if (_mainAnimIsOn && _lastClickedContainer.Lock() == container) co_return;
  _lastClickedContainer = container;
  _mainAnimIsOn = true;
  // Started before the tint and awaited after it, so the hook runs alongside the colour change,
  // and the container ignores further taps until both have ended.
  auto hook = FailClicked ? FailClicked(container->transform()->GetChild(0)->gameObject()) : engine::CompletedTask();
  const auto ct = GetCancellationTokenOnDestroy();
  TweenContainerColor(container, kWrongRed, 0.5f);
  auto red = UniTaskHelper::DelaySmart(500, ct);
  co_await red;
  // Uses the recorded colour, since the present one may be anywhere on the way to red.
  TweenContainerColor(container, _containerColors[container.get()], 0.5f);
  auto back = UniTaskHelper::DelaySmart(500, ct);
  co_await back;
  co_await hook;
  _mainAnimIsOn = false;
}

void SelectorController::TweenContainerColor(const GameObjectPtr& container, engine::Color to, float seconds) {
  auto& running = _containerColorTweens[container.get()];
  // Ends a colour change still running on this container, or two tweens would write the same
  // colour.
  running.Kill();
  running = engine::Tweens::Color(SpriteOf(container), to, seconds);
}

// Counts only after a right answer. With a delay of 1 second and frames of 0.4 the rest goes 0.6,
// 0.2, -0.2, so the third frame goes on; the flag is cleared first, so the removal starts once.
void SelectorController::Update() {
  if (!_correctAnswerReady) return;
  _correctTimerDelayTimerInSec -= engine::Time::DeltaTime();
  if (_correctTimerDelayTimerInSec > 0) return;
  _correctAnswerReady = false;
  _correctTimerDelayTimerInSec = CorrectTimerDelayInSec;
  RemoveAndShowNextPair().Forget();
}

engine::Task<> SelectorController::RemoveAndShowNextPair() {
  auto removal = RemoveSuccesfullPair();
  co_await removal;
  // Seconds become whole milliseconds: 0.75 gives 750.
  auto pause = engine::DelayTimer(static_cast<int>(DelayToShowNewPairAfterSuccessInSec * 1000));
  co_await pause;
  InitalizeNewPair(/*withMoveDown=*/true).Forget();
}

// The pair falls out below the screen, the big picture first.
engine::Task<> SelectorController::RemoveSuccesfullPair() {
  const auto big = CopyOf(_bigObject);
  const auto partner = CopyOf(_smallObjectTarget);
  if (SuccessPairBeingRemoved) SuccessPairBeingRemoved(big, partner).Forget();
  const auto ct = GetCancellationTokenOnDestroy();
  // On a screen 16 wide and 10 high this is y -8, below the lower edge at -5 when the camera is at
  // height 0.
  if (big) engine::Tweens::MoveY(big->transform(), -0.5f * _screenWidth, 1);
  auto between = UniTaskHelper::DelaySmart(200, ct);
  co_await between;
  if (partner) engine::Tweens::MoveY(partner->transform(), -0.5f * _screenWidth, 1);
  auto fall = UniTaskHelper::DelaySmart(1000, ct);
  co_await fall;
  for (const Index object : {_bigObject, _smallObjectTarget}) {
    if (!object) continue;
    auto& record = Objects[*object];
    // Marked only after the fall. Used pictures stay out of the choice until ResetWasInstantiation
    // frees them.
    record.Instantiated = SelectableTypeEnum::WasInstantiated;
    if (const auto copy = record.Instation.Lock()) engine::Destroy(copy);
    record.Instation = {};
  }
}

// Measures how far the pivot lies above the lowest edge of the colliders on the object and its
// children; adding that to a ground height makes the object stand on it.
float SelectorController::GetDistanceToBottomOfObject(const engine::Transform& transform, bool useLocalScaleFactor) {
  float lowest = std::numeric_limits<float>::infinity();
  for (const auto& collider : transform.gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
    const auto b = collider->Bounds();
    lowest = std::min(lowest, b.center.y - b.extents.y);
  }
  if (!std::isfinite(lowest)) return 0;  // nothing marks an edge
  const float distance = transform.Position().y - lowest;
  // Divided by the scale, the distance holds for scale 1 and can be multiplied by a future one:
  // 0.5 at scale 0.25 gives 2, which makes 1.6 at scale 0.8. This needs a uniform scale other than
  // zero, and an object without a parent, whose local scale is its world scale.
  return useLocalScaleFactor ? distance / transform.LocalScale().x : distance;
}

namespace {
const engine::ComponentRegistration<SelectorController> registration(
    "SelectorController",
    {
        engine::Field("Containers", &SelectorController::Containers),
        engine::Field("FirstPlaceholder", &SelectorController::FirstPlaceholder),
        engine::Field("SecondPlaceholder", &SelectorController::SecondPlaceholder),
        engine::Field("SoundOnSuccess", &SelectorController::SoundOnSuccess),
        engine::Field("CorrectTimerDelayInSec", &SelectorController::CorrectTimerDelayInSec),
        engine::Field("DelayToShowNewPairAfterSuccessInSec", &SelectorController::DelayToShowNewPairAfterSuccessInSec),
        engine::Field("Objects", &SelectorController::Objects),
    });
}  // namespace
