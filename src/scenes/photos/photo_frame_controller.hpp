#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

class TouchInfo;

// A framed photo from an album of sprites: small at its place in the scene, or maximized in
// front of the camera. Its children are "photo" (the picture) and "buttonCancel".
class PhotoFrameController : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Photos;
  bool MinimizeOnClose = false;
  bool HideOnStart = false;
  bool Maximized = false;

  // A sprite's name is its file name ("sprites/photos/cow" is "cow"); empty without a sprite.
  static std::string NameOf(const std::shared_ptr<engine::Sprite>& sprite);
  std::string SpriteName() const;

  void Maximize();
  // Scales the frame to `scaleToScreenWidth` of the visible width, or 0.9 of the visible
  // height when it would otherwise be taller than the screen.
  void Rescale(float scaleToScreenWidth);
  void Center();
  void MinimizeToBase();

  bool ShowSprite(const std::shared_ptr<engine::Sprite>& photo);
  bool ShowSpriteFromAlbumByIndex(int index);
  bool ShowSpriteFromAlbumNext();
  bool ShowSpriteFromAlbumPrev();
  // The first photo whose name starts with the text, both in lower case; keeps the index.
  bool ShowSpriteFromAlbumByName(const std::string& spriteNameStartWith);

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<engine::SpriteRenderer> PhotoRenderer();
  void SetCloseButtonShown(bool shown);

  engine::Ref<engine::Transform> _buttonCancel;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Vector3 _basePosition;
  engine::Vector3 _baseScale{1, 1, 1};
  int _index = 0;
  engine::Subscription _touchHandler;
};
