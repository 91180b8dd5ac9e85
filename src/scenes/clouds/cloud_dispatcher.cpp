/*
 * Fills the sky with clouds and replaces those that drift out on the left. Start places three
 * copies of the prefab, then lists the active clouds among its children; Update walks that list
 * and puts a fresh copy in the slot of a departed one. Slot order matters, since RecycledX places
 * a cloud by the one before it in the list.
 */
#include "src/scenes/clouds/cloud_dispatcher.hpp"

#include <optional>

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/core/util/unity_helper.hpp"
#include "src/scenes/clouds/jelly_cloud_controller.hpp"

namespace {

// Far past the screen edge: at the default 0.21 units a second the drift would last about 2380
// seconds.
constexpr float kDriftDistanceX = -500;

}  // namespace

void CloudDispatcher::Start() {
  if (const auto camera = engine::Camera::Main()) _topRightCorner = camera->ViewportToWorldPoint({1, 1, 1});
  if (!CloudPrefab) {
    SceneData::Warn(*this, "no CloudPrefab, the sky stays without jelly clouds");
    return;
  }
  // The clouds start one corner x apart: with c.x = 9 they stand at 11, 20 and 29.
  const auto c = _topRightCorner;
  MakeCloud("cloud1", {c.x + 2, c.y - 0.9f, 1});
  MakeCloud("cloud2", {2 * c.x + 2, c.y - 1.7f, 1});
  MakeCloud("cloud3", {3 * c.x + 2, c.y - 1.3f, 1});
  _clouds.clear();
  for (const auto& object : transform()->Children()) {
    const auto cloud = object->ActiveInHierarchy() ? object->GetComponent<JellyCloudController>() : nullptr;
    if (!cloud) continue;
    InitialzeCloudOnStart(*cloud);
    _clouds.emplace_back(cloud);
  }
}

std::shared_ptr<JellyCloudController> CloudDispatcher::MakeCloud(const char* name, engine::Vector3 at) {
  const auto copy = engine::Instantiate(CloudPrefab, at, engine::Quaternion::Identity(), transform());
  copy->SetName(name);
  return copy->GetComponent<JellyCloudController>();
}

void CloudDispatcher::InitialzeCloudOnStart(JellyCloudController& cloud) const {
  const float r = engine::Random::Range(0.6f, 0.7f);
  // Depth is kept at 1: a flat depth scale would leave the cloud's transform without an
  // inverse, and its rain could not be placed under it.
  cloud.transform()->SetLocalScale({r, r, 1});
  // The cloud reads these two when it starts its drift, which happens once, so they must be set
  // before its first working Update.
  cloud.MoveOnStartDistanceX = kDriftDistanceX;
  cloud.MoveOnStartSpeed = engine::Random::Range(CloudSpeedMin, CloudSpeedMax);
}

float CloudDispatcher::RecycledX(std::size_t index) const {
  // Slot 0 takes the last slot as its neighbour. The list cannot be empty here, as the call comes
  // from Update's loop over it.
  const std::size_t previous = index == 0 ? _clouds.size() - 1 : index - 1;
  std::optional<float> x;
  if (const auto neighbour = _clouds[previous].Lock(); neighbour && previous != index) {
    // The starting gap again: with the corner at 9, a neighbour at 15 gives 24. One dragged to -20
    // gives -11, which is left of -9, so the first cloud's place is used instead.
    x = neighbour->transform()->Position().x + _topRightCorner.x;
  } else {
    for (std::size_t i = 0; i < _clouds.size(); ++i) {
      const auto cloud = i == index ? nullptr : _clouds[i].Lock();
      if (!cloud) continue;
      const float right = cloud->transform()->Position().x + _topRightCorner.x;
      x = x ? std::max(*x, right) : right;
    }
  }
  // A neighbour held far left by a drag must not send this one off the screen again.
  if (!x || *x < -_topRightCorner.x) return FirstCloudX();
  return *x;
}

void CloudDispatcher::Update() {
  for (std::size_t i = 0; i < _clouds.size(); ++i) {
    const auto cloud = _clouds[i].Lock();
    if (!cloud) continue;  // burst for good; its place stays empty
    const auto object = cloud->gameObject();
    // A cloud still waiting on the right is out of sight too; the sign of x tells it from one that
    // has left on the left.
    if (cloud->IsSwipePrelonged || cloud->transform()->Position().x >= 0 || UnityHelper::IsTargetVisible(object))
      continue;
    const float x = RecycledX(i);
    const float y = cloud->transform()->Position().y;
    // The cloud derives the names of its soft-body points from its object's name, so the copy
    // takes over the old one.
    const std::string name = object->Name();
    engine::Destroy(std::static_pointer_cast<engine::Object>(object));
    const auto copy = engine::Instantiate(CloudPrefab, {x, y, 1}, engine::Quaternion::Identity(), transform());
    copy->SetName(name);
    const auto fresh = copy->GetComponent<JellyCloudController>();
    _clouds[i] = fresh;
    if (fresh) InitialzeCloudOnStart(*fresh);
  }
}

namespace {
const engine::ComponentRegistration<CloudDispatcher> registration(
    "CloudDispatcher", {
                           engine::Field("CloudSpeedMin", &CloudDispatcher::CloudSpeedMin),
                           engine::Field("CloudSpeedMax", &CloudDispatcher::CloudSpeedMax),
                           engine::Field("CloudPrefab", &CloudDispatcher::CloudPrefab),
                       });
}  // namespace
