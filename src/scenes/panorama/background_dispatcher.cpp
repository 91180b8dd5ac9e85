/*
 * Lays template indices out as slots on a strip running both ways from 0, then each frame turns
 * the slots near the screen into scene copies. Start measures the screen and builds the strip;
 * Update advances the scroll distance, drops lost copies, creates due ones and destroys distant
 * ones. Slots refer to templates by index, and the list of dispatched places refers to slots by
 * index, so neither vector may be reordered while in use. A full scan of the strip also works out
 * how far it may scroll before the next scan is needed.
 */
#include "src/scenes/panorama/background_dispatcher.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "src/core/util/list_helper.hpp"
#include "src/scenes/panorama/background_position.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

void BackgroundDispatcher::Start() {
  // Must come before Initialize, because the slots store indices into Objects.
  if (DispatchRandom && !Objects.empty()) ListHelper::MoveAllLeft(Objects);
  _world = GlobalMovementAndZoom::GetInstance();
  // One and a half times the world x of the right screen edge; with no main camera it stays 0 and
  // the window shrinks to a point.
  if (const auto camera = engine::Camera::Main()) _maxWidth = 1.5f * camera->ViewportToWorldPoint({1, 1, 0}).x;
  Initialize();
}

ObjectWithPosition BackgroundDispatcher::SlotOf(int index, float position) const {
  ObjectWithPosition slot;
  const auto& original = Objects[static_cast<std::size_t>(index)];
  slot.Index = index;
  slot.Position = position;
  // A null template still takes its place in the strip, but Dispatch creates nothing for it.
  if (!original) return slot;
  slot.Name = original->Name();
  if (const auto place = original->GetComponent<BackgroundPosition>()) {
    slot.MinimalDistance = place->MinimalDistance;
    slot.MaxYTranslation = place->MaxYTranslation;
    slot.InitialPositionY = place->InitialPositionY;
    slot.InitialPositionZ = place->InitialPositionZ;
  }
  return slot;
}

void BackgroundDispatcher::Initialize() {
  _objectsWithPositions.clear();
  _dispatched.clear();
  _quietFor = -1;
  const int count = static_cast<int>(Objects.size());
  if (count == 0) return;
  _objectsWithPositions.reserve(2 * kSlotsPerSide);
  float right = 0;
  for (int i = 0; i < kSlotsPerSide; ++i) {
    ObjectWithPosition slot = SlotOf(i % count, right);
    right += slot.MinimalDistance;
    _objectsWithPositions.push_back(std::move(slot));
  }
  _rightLength = right;
  // Outward from 0: the nearest left slot takes Count − 1 − (300 mod Count), each farther
  // one the next index, wrapping, and lies its own distance left of its right neighbour.
  float left = 0;
  // With 7 templates, k = 1 gives 6 - 300 % 7 = 0, k = 2 gives 6 - 299 % 7 = 1, and so on outward.
  for (int k = 1; k <= kSlotsPerSide; ++k) {
    ObjectWithPosition slot = SlotOf(count - 1 - ((kSlotsPerSide + 1 - k) % count), 0);
    left -= slot.MinimalDistance;
    slot.Position = left;
    _objectsWithPositions.push_back(std::move(slot));
  }
  _leftLength = -left;
  // Sorting has to finish before the first Dispatch, which records slots by their place in this
  // vector.
  std::stable_sort(_objectsWithPositions.begin(), _objectsWithPositions.end(),
                   [](const ObjectWithPosition& a, const ObjectWithPosition& b) { return a.Position < b.Position; });
}

float BackgroundDispatcher::PositionNearScreen(const ObjectWithPosition& slot) const {
  // A side whose slots have all scrolled by starts over from its first slot, so a long
  // session never runs into a bare field: the side repeats, one side length further out.
  const bool right = slot.Position >= 0;
  const float length = right ? _rightLength : _leftLength;
  if (length <= 0) return slot.Position;
  const float ahead = right ? _distance - slot.Position : slot.Position - _distance;
  // Rounds to the nearest lap, never below 0. For a right slot at 10, length 100 and distance 170:
  // 160 / 100 + 0.5 floors to 2, so it stands at 210, 40 ahead of the screen.
  const float laps = std::max(0.0f, std::floor(ahead / length + 0.5f));
  return right ? slot.Position + laps * length : slot.Position - laps * length;
}

float BackgroundDispatcher::QuietDistance(const ObjectWithPosition& slot) const {
  const float fromScreen = PositionNearScreen(slot) - _distance;
  const float window = 1.5f * _maxWidth;
  if (std::abs(fromScreen) <= window) return 0;
  float quiet = std::abs(fromScreen) - window;
  const float length = slot.Position >= 0 ? _rightLength : _leftLength;
  // Its lap changes half a side length either way from the screen.
  if (length > 0) quiet = std::min({quiet, std::abs(fromScreen + length / 2), std::abs(fromScreen - length / 2)});
  return quiet;
}

bool BackgroundDispatcher::Quiet() const { return _quietFor > 0 && std::abs(_distance - _lookedAt) < _quietFor; }

std::vector<ObjectWithPosition*> BackgroundDispatcher::SelectObjectsThatShouldBeDispached() {
  std::vector<ObjectWithPosition*> due;
  const float from = _distance - 1.5f * _maxWidth;
  const float to = _distance + 1.5f * _maxWidth;
  // Stays infinite when every slot has a copy, so no new look happens until a copy goes.
  float quiet = std::numeric_limits<float>::infinity();
  for (auto& slot : _objectsWithPositions) {
    if (slot.Dispached) continue;
    const float position = PositionNearScreen(slot);
    if (position >= from && position <= to) due.push_back(&slot);
    quiet = std::min(quiet, QuietDistance(slot));
  }
  // A margin for the rounding of the floats the window and the laps are reckoned in.
  const float rounding = 1e-5f * (std::abs(_distance) + _maxWidth + _rightLength + _leftLength);
  _lookedAt = _distance;
  _quietFor = quiet - rounding;
  return due;
}

// The slot must be an element of _objectsWithPositions, since its place is found by pointer
// subtraction.
void BackgroundDispatcher::Dispatch(ObjectWithPosition& slot) {
  const auto& original = Objects[static_cast<std::size_t>(slot.Index)];
  if (!original) return;
  std::mt19937 generator(engine::Random::NextSeed());
  const float r = static_cast<float>(std::uniform_int_distribution<int>(0, 99)(generator));
  // The x is relative to the screen, not the strip. As r is 0 to 99, a MaxYTranslation of 2 raises
  // the copy by 0 to 1.98.
  const engine::Vector3 at{PositionNearScreen(slot) - _distance, slot.InitialPositionY + slot.MaxYTranslation * r / 100,
                           slot.InitialPositionZ};
  const auto copy = engine::Instantiate(original, at, engine::Quaternion::Identity());
  copy->SetName(slot.Name + " (main)");
  slot.Dispached = copy;
  const auto place = static_cast<std::size_t>(&slot - _objectsWithPositions.data());
  _dispatched.insert(std::lower_bound(_dispatched.begin(), _dispatched.end(), place), place);
  if (const auto world = _world.Lock()) world->ResetLastDispached();
}

std::vector<std::shared_ptr<engine::GameObject>> BackgroundDispatcher::SelectObjectsThatShouldRemoved() const {
  std::vector<std::shared_ptr<engine::GameObject>> far;
  for (const std::size_t place : _dispatched) {
    const auto copy = _objectsWithPositions[place].Dispached.Lock();
    if (!copy) continue;
    const float x = copy->transform()->Position().x;
    // Twice as far out as the window in which copies are made, so a small scroll back and forth at
    // its edge does not keep destroying and recreating them.
    if (x < -3 * _maxWidth || x > 3 * _maxWidth) far.push_back(copy);
  }
  return far;
}

void BackgroundDispatcher::Remove(const std::shared_ptr<engine::GameObject>& copy) {
  for (auto it = _dispatched.begin(); it != _dispatched.end(); ++it) {
    ObjectWithPosition& slot = _objectsWithPositions[*it];
    if (slot.Dispached.LockAny() == copy) {
      slot.Dispached = nullptr;
      _dispatched.erase(it);
      // The freed slot may be due again, so the next Update must look.
      _quietFor = -1;
      break;
    }
  }
  engine::Destroy(copy);
}

void BackgroundDispatcher::ForgetLostCopies() {
  const auto lost = std::remove_if(_dispatched.begin(), _dispatched.end(),
                                   [this](std::size_t place) { return !_objectsWithPositions[place].Dispached; });
  if (lost == _dispatched.end()) return;
  _dispatched.erase(lost, _dispatched.end());
  _quietFor = -1;
}

void BackgroundDispatcher::Update() {
  const auto world = _world.Lock();
  if (!world) return;
  if (world->IsOn()) _distance += world->Offset + world->ObjectXVelocity() * engine::Time::DeltaTime();
  // Runs before the Quiet check, so a copy destroyed elsewhere triggers a fresh look in this same
  // frame.
  ForgetLostCopies();
  if (!Quiet()) {
    for (ObjectWithPosition* slot : SelectObjectsThatShouldBeDispached()) Dispatch(*slot);
  }
  // Loops over a separate list of owning pointers, because Remove erases from _dispatched.
  for (const auto& copy : SelectObjectsThatShouldRemoved()) Remove(copy);
}

namespace {
const engine::ComponentRegistration<BackgroundDispatcher> registration(
    "BackgroundDispatcher", {engine::Field("DispatchRandom", &BackgroundDispatcher::DispatchRandom),
                             engine::Field("Objects", &BackgroundDispatcher::Objects)});
}  // namespace
