#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "src/scenes/pairs/selectable_object.hpp"

// Fits the pair game to this game's characters: shown pictures neither zoom the camera nor
// keep a fixed sorting order, a wrongly tapped one plays its main animation, the matched pair
// theirs, and a flight of balloons rises while the pair leaves.
class SelectorCustomizer : public engine::Component {
 public:
  using GameObjectPtr = std::shared_ptr<engine::GameObject>;
  static constexpr int kPartnerAnimationAfterMs = 2000;
  static constexpr int kBalloonsAfterMs = 300;
  static constexpr int kBalloonsHoverMs = 4000;

  engine::Task<> OnAfterInitialization(std::vector<SelectableObject>& objects);
  engine::Task<> OnFailClicked(GameObjectPtr obj);
  engine::Task<> OnSuccessClicked(GameObjectPtr bigObj, GameObjectPtr smallObj);
  engine::Task<> OnSuccessPairBeingRemoved(GameObjectPtr bigObj, GameObjectPtr smallObj);
  engine::Task<> OnAfterNewPairInitialization(GameObjectPtr bigObj, GameObjectPtr smallObj);

  // Every active sprite on the object and below it goes to the layer (and the order, when given).
  static void ChangeSortingLayer(const engine::GameObject& obj, const std::string& sortingLayer,
                                 std::optional<int> sortingOrder = std::nullopt);

  void Start() override;

 private:
  static void PrepareShownObject(const GameObjectPtr& obj);
  engine::Task<> DispatchBalloons();
};
