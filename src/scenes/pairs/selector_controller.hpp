#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/scenes/pairs/selectable_object.hpp"

class TouchInfo;

// The pair game: a big picture on the left and three containers with one small picture each;
// the child taps the container whose picture is the big one's partner. The partner flies out
// and grows beside the big one, the pair leaves after a pause and a new pair comes; a wrong
// container flashes red. Another component adds its reactions through the five hooks.
class SelectorController : public engine::Component {
 public:
  using GameObjectPtr = std::shared_ptr<engine::GameObject>;
  using AfterInitializationHandle = std::function<engine::Task<>(std::vector<SelectableObject>& objects)>;
  using FailClickedHandle = std::function<engine::Task<>(GameObjectPtr obj)>;
  using TwoObjectsActionHandle = std::function<engine::Task<>(GameObjectPtr bigObj, GameObjectPtr smallObj)>;

  static constexpr int kContainerCount = 3;

  engine::Ease Ease = engine::Ease::OutElastic;  // of the container drops
  std::vector<engine::Ref<engine::GameObject>> Containers;
  engine::Ref<engine::GameObject> FirstPlaceholder;   // where the big picture stands
  engine::Ref<engine::GameObject> SecondPlaceholder;  // where the partner stands beside it
  std::shared_ptr<engine::AudioClip> SoundOnSuccess;
  float CorrectTimerDelayInSec = 5;
  float DelayToShowNewPairAfterSuccessInSec = 5;
  std::vector<SelectableObject> Objects;

  AfterInitializationHandle AfterFirstInitialization;
  FailClickedHandle FailClicked;
  TwoObjectsActionHandle SuccessClicked;
  TwoObjectsActionHandle SuccessPairBeingRemoved;
  TwoObjectsActionHandle AfterNewPairInitialization;

  engine::Task<> RemoveSuccesfullPair();

  // The height of the object's pivot above the lowest edge of its and its children's 2D
  // colliders; with useLocalScaleFactor, in units of its local x scale.
  static float GetDistanceToBottomOfObject(const engine::Transform& transform, bool useLocalScaleFactor);

  // The current big picture and its partner, when a pair is shown.
  const SelectableObject* BigObject() const;
  const SelectableObject* SmallObjectTarget() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  using Index = std::optional<std::size_t>;

  engine::Task<> StartGame();
  engine::Task<> InitializeContainers();
  engine::Task<> InitalizeNewPair(bool withMoveDown);
  engine::Task<> RemoveAndShowNextPair();
  engine::Task<> ExamineObjectSelection(GameObjectPtr container);
  engine::Task<> SignalCorrectAnswer(GameObjectPtr container, GameObjectPtr child);
  engine::Task<> SignalWrongAnswer(GameObjectPtr container);
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  GameObjectPtr Container(int index) const;
  GameObjectPtr GetEmptyContainer() const;
  Index GetSmallObject() const;
  void InitializeSmall(const GameObjectPtr& container, std::size_t object);
  void InitializeBig();
  void MoveBigIn();
  void ResetWasInstantiation(bool shuffle);
  // Shuffles Objects, keeping the big picture and its partner pointed at.
  void ShuffleObjects();
  // Every colour change of a container first ends the one still running on it.
  void TweenContainerColor(const GameObjectPtr& container, engine::Color to, float seconds);
  GameObjectPtr CopyOf(Index object) const;
  static std::shared_ptr<engine::SpriteRenderer> SpriteOf(const GameObjectPtr& container);

  SoundManager _soundManager{*this};
  float _screenHeight = 0;  // world units
  float _screenWidth = 0;
  float _positionY = 0;  // where the containers drop to
  Index _bigObject;
  Index _smallObjectTarget;
  bool _correctAnswerReady = false;
  float _correctTimerDelayTimerInSec = 0;
  engine::Ref<engine::GameObject> _lastClickedContainer;
  bool _mainAnimIsOn = false;
  // Each container's own colour, taken when the game starts: a flash returns to it.
  std::map<const engine::GameObject*, engine::Color> _containerColors;
  std::map<const engine::GameObject*, engine::Tween> _containerColorTweens;
  engine::Subscription _touchHandler;
};
