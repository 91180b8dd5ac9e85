#include "src/scenes/pairs/selector_customizer.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/core/spawners/multi_objects_dispatcher.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/pairs/selector_controller.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "src/scenes/props/order_modifier.hpp"
#include "src/scenes/toys/baloon_controller.hpp"

namespace {

constexpr char kBalloonLayer[] = "+2";

}  // namespace

// The hooks hold the customizer weakly: once it is gone the game runs on without them.
void SelectorCustomizer::Start() {
  const auto selector = GetComponent<SelectorController>();
  if (!selector) throw MissingComponentError(SceneData::Describe(*this) + ": there is no SelectorController to adapt");
  const std::weak_ptr<SelectorCustomizer> self = std::static_pointer_cast<SelectorCustomizer>(shared_from_this());
  selector->AfterFirstInitialization = [self](std::vector<SelectableObject>& objects) {
    const auto c = self.lock();
    return c ? c->OnAfterInitialization(objects) : engine::CompletedTask();
  };
  selector->FailClicked = [self](GameObjectPtr obj) {
    const auto c = self.lock();
    return c ? c->OnFailClicked(std::move(obj)) : engine::CompletedTask();
  };
  selector->SuccessClicked = [self](GameObjectPtr big, GameObjectPtr small) {
    const auto c = self.lock();
    return c ? c->OnSuccessClicked(std::move(big), std::move(small)) : engine::CompletedTask();
  };
  selector->SuccessPairBeingRemoved = [self](GameObjectPtr big, GameObjectPtr small) {
    const auto c = self.lock();
    return c ? c->OnSuccessPairBeingRemoved(std::move(big), std::move(small)) : engine::CompletedTask();
  };
  selector->AfterNewPairInitialization = [self](GameObjectPtr big, GameObjectPtr small) {
    const auto c = self.lock();
    return c ? c->OnAfterNewPairInitialization(std::move(big), std::move(small)) : engine::CompletedTask();
  };
}

// A shown picture must not zoom the camera at a tap, and sorts by its height while it moves.
void SelectorCustomizer::PrepareShownObject(const GameObjectPtr& obj) {
  if (!obj) return;
  if (const auto zoomable = obj->GetComponent<Zoomable>()) zoomable->SetEnabled(false);
  if (const auto order = obj->GetComponent<OrderModifier>()) {
    order->SetEnabled(true);
    order->UpdateSortingLayerOnUpdate = true;
  }
}

engine::Task<> SelectorCustomizer::OnAfterInitialization(std::vector<SelectableObject>& objects) {
  for (const auto& o : objects)
    if (const auto copy = o.Instation.Lock()) PrepareShownObject(copy);
  return engine::CompletedTask();
}

// The picture new in the empty container is not always the partner (a partner already shown
// brings a new distractor): unprepared, its order stays that of the height it was made at,
// above the screen, and the container hides it. So every shown copy is prepared.
engine::Task<> SelectorCustomizer::OnAfterNewPairInitialization(GameObjectPtr bigObj, GameObjectPtr smallObj) {
  PrepareShownObject(bigObj);
  PrepareShownObject(smallObj);
  if (const auto selector = GetComponent<SelectorController>())
    for (const auto& o : selector->Objects)
      if (const auto copy = o.Instation.Lock()) PrepareShownObject(copy);
  return engine::CompletedTask();
}

// Not waited for: the wrong-answer flash takes as long as it takes.
engine::Task<> SelectorCustomizer::OnFailClicked(GameObjectPtr obj) {
  if (obj)
    if (const auto animated = obj->GetComponent<IHasMainAnimation>()) animated->RunMainAnimation().Forget();
  return engine::CompletedTask();
}

engine::Task<> SelectorCustomizer::OnSuccessClicked(GameObjectPtr bigObj, GameObjectPtr smallObj) {
  if (bigObj)
    if (const auto animated = bigObj->GetComponent<IHasMainAnimation>()) animated->RunMainAnimation().Forget();
  auto wait = engine::DelayTimer(kPartnerAnimationAfterMs);
  co_await wait;
  const auto partner = smallObj ? smallObj->GetComponent<IHasMainAnimation>() : nullptr;
  if (!partner)
    throw MissingComponentError("the matched picture '" + (smallObj ? smallObj->Path() : std::string("?")) +
                                "' has no main animation to play");
  partner->RunMainAnimation().Forget();
}

engine::Task<> SelectorCustomizer::OnSuccessPairBeingRemoved(GameObjectPtr, GameObjectPtr) {
  auto balloons = DispatchBalloons();
  co_await balloons;
}

// The balloons of this flight, and those of earlier flights still about, hover nearly still,
// then rise away at slightly different speeds; a balloon popped meanwhile is skipped.
engine::Task<> SelectorCustomizer::DispatchBalloons() {
  const auto dispatcher = GetComponent<MultiObjectsDispatcher>();
  if (!dispatcher)
    throw MissingComponentError(SceneData::Describe(*this) + ": there is no MultiObjectsDispatcher for the balloons");
  auto pause = engine::DelayTimer(kBalloonsAfterMs);
  co_await pause;
  auto row = dispatcher->Dispatch();
  co_await row;
  std::vector<engine::Ref<BaloonController>> balloons;
  for (const auto& balloon : gameObject()->GetComponentsInChildren<BaloonController>()) {
    for (const auto& sprite : balloon->gameObject()->GetComponents<engine::SpriteRenderer>())
      sprite->SetSortingLayerName(kBalloonLayer);
    balloon->ChangeVelocity({0, 0.1f, 0});
    balloons.emplace_back(balloon);
  }
  auto hover = engine::DelayTimer(kBalloonsHoverMs);
  co_await hover;
  for (const auto& ref : balloons) {
    const auto balloon = ref.Lock();
    if (!balloon || balloon->IsHidden()) continue;
    balloon->ChangeVelocity({engine::Random::Range(-0.2f, 0.2f), engine::Random::Range(1.7f, 2.3f), 0});
  }
}

void SelectorCustomizer::ChangeSortingLayer(const engine::GameObject& obj, const std::string& sortingLayer,
                                            std::optional<int> sortingOrder) {
  for (const auto& sprite : obj.GetComponentsInChildren<engine::SpriteRenderer>()) {
    sprite->SetSortingLayerName(sortingLayer);
    if (sortingOrder) sprite->SetSortingOrder(*sortingOrder);
  }
}

namespace {
const engine::ComponentRegistration<SelectorCustomizer> registration("SelectorCustomizer");
}  // namespace
