#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

class CloudDispatcher;
class GlobalMovementAndZoom;
class GlobalZoom;
class PhotoFrameController;
class Zoomable;

// The self-running demo of the farm: the world and the clouds race along, and each of eight
// animals, as it passes the middle of the screen, is zoomed onto, performs, shows its photo big
// and is left behind.
class MovieController : public engine::Component {
 public:
  // 10 when the named object was played, 0 otherwise.
  engine::Task<int> FindAndPlay(std::string name);

  const std::vector<std::string>& ObjectsToFind() const { return _gameObjectsToFind; }

  void Start() override;
  void Update() override;

 private:
  engine::Task<> Step();
  // Zoom, performance and the big photo; false when the animal or the demo went meanwhile.
  engine::Task<bool> Perform(engine::Ref<Zoomable> zoomable, engine::Ref<engine::Component> performer);
  // Holds the world still until the camera is back, so that what passed the middle meanwhile
  // is still on screen for the next show.
  engine::Task<> WaitForTheCamera();
  bool CameraIsMoving() const;
  // Of the active objects of that name (the strip brings several copies of a patch), the one
  // that has just passed the middle; none when none has.
  static std::shared_ptr<engine::GameObject> PastTheMiddle(const std::string& name);
  // The object may be played: a warning, once per name, for one that cannot be.
  bool Playable(const std::string& name, const engine::GameObject& object);

  std::vector<std::string> _gameObjectsToFind{"Cow White(Clone)", "watermelons(Clone)",  "Turkey(Clone)",
                                              "Frog(Clone)",      "Goat(Clone)",         "Onions(Clone)",
                                              "Rabbit(Clone)",    "Sheeps Family(Clone)"};
  int _i = 0;
  bool _isPlaying = false;
  bool _disabled = false;
  float _baseVelictiy = 0;
  engine::Ref<GlobalMovementAndZoom> _globalMovement;
  engine::Ref<GlobalZoom> _globalZoom;
  engine::Ref<CloudDispatcher> _cloudDispatcher;
  engine::Ref<PhotoFrameController> _photoFrameCtrl;
  std::set<std::string> _warned;
};
