#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

class JellyCloudController;

// Keeps three jelly clouds in the sky: they start right of the screen, and one that has
// drifted off the left is made anew to the right of its neighbour, under its old name.
class CloudDispatcher : public engine::Component {
 public:
  float CloudSpeedMin = 0.21f;  // world units per second
  float CloudSpeedMax = 0.215f;
  std::shared_ptr<engine::GameObject> CloudPrefab;

  void InitialzeCloudOnStart(JellyCloudController& cloud) const;
  const std::vector<engine::Ref<JellyCloudController>>& Clouds() const { return _clouds; }

  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<JellyCloudController> MakeCloud(const char* name, engine::Vector3 at);
  // Where a recycled cloud goes: right of its list neighbour; with the neighbour gone, right
  // of the rightmost live cloud, or where the first cloud starts when none lives. Never off
  // the left edge.
  float RecycledX(std::size_t index) const;
  float FirstCloudX() const { return _topRightCorner.x + 2; }

  engine::Vector3 _topRightCorner;
  std::vector<engine::Ref<JellyCloudController>> _clouds;
};
