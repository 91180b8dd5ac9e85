/*
 * Shows one sprite of an album in a frame that switches between its resting pose and a maximized
 * one. Start stores the resting pose, a click on the frame leads to Maximize, and a click on the
 * close button may lead back through MinimizeToBase. The album methods pick a sprite and hand it
 * to ShowSprite, while _index remembers the place from which next and previous count.
 */
#include "src/scenes/photos/photo_frame_controller.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/transform_helpers.hpp"

namespace {
std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Looks at direct children only and returns the first match, or null.
std::shared_ptr<engine::Transform> ChildNamed(const engine::Transform& parent, const std::string& name) {
  for (int i = 0; i < parent.ChildCount(); ++i)
    if (const auto child = parent.GetChild(i); child->gameObject()->Name() == name) return child;
  return nullptr;
}
}  // namespace

std::string PhotoFrameController::NameOf(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite) return {};
  const std::string path = sprite->ObjectName();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PhotoFrameController::SpriteName() const {
  const auto renderer = _spriteRenderer.Lock();
  return renderer ? NameOf(renderer->GetSprite()) : std::string{};
}

void PhotoFrameController::Start() {
  _buttonCancel = ChildNamed(*transform(), "buttonCancel");
  PhotoRenderer();
  // MinimizeToBase returns to the pose read here, so the frame must still be at rest when Start
  // runs.
  _basePosition = transform()->LocalPosition();
  _baseScale = transform()->LocalScale();
  _index = 0;
  if (HideOnStart) gameObject()->SetActive(false);
}

void PhotoFrameController::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &PhotoFrameController::TouchInspector_OnTouch);
}

void PhotoFrameController::OnDisable() { _touchHandler.Reset(); }

// Looks the renderer up on demand, so a sprite can be set before Start has run, and again if the
// cached one is gone.
std::shared_ptr<engine::SpriteRenderer> PhotoFrameController::PhotoRenderer() {
  if (auto renderer = _spriteRenderer.Lock()) return renderer;
  if (const auto photo = ChildNamed(*transform(), "photo"))
    _spriteRenderer = photo->GetComponent<engine::SpriteRenderer>();
  return _spriteRenderer.Lock();
}

void PhotoFrameController::SetCloseButtonShown(bool shown) {
  if (const auto button = _buttonCancel.Lock()) TransformHelpers::SetEnabled(button, shown, IncludeChilds::Yes);
}

void PhotoFrameController::Maximize() {
  Rescale(0.9f);
  Center();
  SetCloseButtonShown(true);
  Maximized = true;
}

void PhotoFrameController::Rescale(float scaleToScreenWidth) {
  const auto camera = engine::Camera::Main();
  const auto renderer = GetComponent<engine::Renderer>();
  if (!camera || !renderer) return;
  const float h = 2 * camera->OrthographicSize();
  const float w = h * camera->Aspect();
  const auto bounds = renderer->Bounds();
  const float width = 2 * bounds.extents.x;
  const float height = 2 * bounds.extents.y;
  if (width <= 0 || height <= 0) return;
  // Orthographic size 5 and aspect 1.6 show 16 by 10 units. At 0.9 a 4 by 2 frame gets k = 3.6 and
  // becomes 14.4 by 7.2; a 4 by 4 frame would be 14.4 tall, so k becomes 9 / 4 = 2.25. The factor
  // multiplies the current scale, so a frame already at its target size gets 1.
  float k = w * scaleToScreenWidth / width;
  if (k * height > h) k = h * 0.9f / height;
  transform()->SetLocalScale(transform()->LocalScale() * k);
}

void PhotoFrameController::Center() {
  const auto camera = engine::Camera::Main();
  if (!camera) return;
  // On the camera, but at its own depth: nothing at the camera's own depth is drawn.
  const engine::Vector3 eye = camera->transform()->Position();
  transform()->SetPosition({eye.x, eye.y, transform()->Position().z});
}

void PhotoFrameController::MinimizeToBase() {
  transform()->SetLocalPosition(_basePosition);
  transform()->SetLocalScale(_baseScale);
  SetCloseButtonShown(false);
  Maximized = false;
}

bool PhotoFrameController::ShowSprite(const std::shared_ptr<engine::Sprite>& photo) {
  if (!photo) return false;
  if (const auto renderer = PhotoRenderer()) renderer->SetSprite(photo);
  return true;
}

bool PhotoFrameController::ShowSpriteFromAlbumByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(Photos.size())) return false;
  // Set even when the entry is null, so next and previous can step past an empty slot.
  _index = index;
  return ShowSprite(Photos[static_cast<std::size_t>(index)]);
}

bool PhotoFrameController::ShowSpriteFromAlbumNext() {
  if (Photos.empty()) return false;
  // Wraps around: with three photos, index 2 is followed by 0, and the one before 0 is 2.
  return ShowSpriteFromAlbumByIndex(_index + 1 >= static_cast<int>(Photos.size()) ? 0 : _index + 1);
}

bool PhotoFrameController::ShowSpriteFromAlbumPrev() {
  if (Photos.empty()) return false;
  return ShowSpriteFromAlbumByIndex(_index - 1 < 0 ? static_cast<int>(Photos.size()) - 1 : _index - 1);
}

bool PhotoFrameController::ShowSpriteFromAlbumByName(const std::string& spriteNameStartWith) {
  const std::string prefix = Lower(spriteNameStartWith);
  // Null entries are skipped, and an empty text matches the first photo that is not null.
  for (const auto& photo : Photos)
    if (photo && Lower(NameOf(photo)).starts_with(prefix)) return ShowSprite(photo);
  return false;
}

void PhotoFrameController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // Checked first and ends the handler either way, so a click on the button cannot also maximize
  // the frame.
  if (const auto button = _buttonCancel.Lock(); button && touchInfo.WasOnlyClicked(*button)) {
    if (MinimizeOnClose) MinimizeToBase();
    return;
  }
  if (touchInfo.WasOnlyClicked(*transform())) Maximize();
}

namespace {
const engine::ComponentRegistration<PhotoFrameController> registration(
    "PhotoFrameController", {engine::Field("Photos", &PhotoFrameController::Photos),
                             engine::Field("MinimizeOnClose", &PhotoFrameController::MinimizeOnClose),
                             engine::Field("HideOnStart", &PhotoFrameController::HideOnStart)});
}  // namespace
