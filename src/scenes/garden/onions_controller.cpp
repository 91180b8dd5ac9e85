/*
 * Finds the onions of a bed by their child names and plays their demo turn. Start fills the
 * references that PlayForMovie later locks, so it has to run first. PlayForMovie lets the first
 * onion talk, starts the jumps at fixed gaps, then starts the lying onion and waits for everything
 * at once.
 */
#include "src/scenes/garden/onions_controller.hpp"

#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/async/when_all.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/garden/onion2_controller.hpp"
#include "src/scenes/garden/onion_controller.hpp"

namespace {

template <class T>
std::shared_ptr<T> Child(const OnionsController& bed, const std::string& name) {
  const auto child = bed.transform()->Find(name);
  // A missing child and a child without the component end alike, with a warning and null.
  auto found = child ? child->gameObject()->GetComponent<T>() : nullptr;
  if (!found) SceneData::Warn(bed, "no onion \"" + name + "\" in the bed");
  return found;
}

}  // namespace

void OnionsController::Start() {
  _onionsJumping.clear();
  for (const char* name : {"Onion Jumping 1", "Onion Jumping 2", "Onion Jumping 3"})
    _onionsJumping.emplace_back(Child<OnionController>(*this, name));
  _onionLay1 = Child<Onion2Controller>(*this, "Onion Lay 1");
}

engine::Task<> OnionsController::PlayForMovie() {
  std::vector<engine::Task<>> started;
  if (const auto first = _onionsJumping.empty() ? nullptr : _onionsJumping.front().Lock()) {
    auto name = first->PlayTalkSound();
    co_await name;
  }
  // The gap runs for a missing onion too, so the beat holds: jumps at 0, 700 and 1400 ms, the
  // lying onion at 2100.
  for (std::size_t i = 0; i < _onionsJumping.size(); ++i) {
    if (const auto onion = _onionsJumping[i].Lock()) started.push_back(onion->Jump());
    auto gap = engine::DelayTimer(kJumpGapMs);
    co_await gap;
  }
  if (const auto lying = _onionLay1.Lock()) {
    started.push_back(lying->PlayMainSound());
    started.push_back(lying->Smile());
  }
  auto all = engine::WhenAll(std::move(started));
  co_await all;
}

namespace {
const engine::ComponentRegistration<OnionsController> registration("OnionsController");
}  // namespace
