#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/image.hpp"

namespace engine {

// A picture, or part of one, with the point it hangs from and its size in world units.
class Sprite : public Object {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  // `rect` in pixels of the image, origin at its bottom-left; `pivot` 0..1 of the rect.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<const Image> image, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);
  // "sprites/cow" reads assets/sprites/cow.png and the optional assets/sprites/cow.json
  // ({"pivot": [0.5, 0], "pixelsPerUnit": 100}). Cached by path; a missing or unreadable
  // picture is a warning naming the file, and null. A PNG is only measured here; PictureDecoding
  // decodes it later (with the scene that names it, as a rule), and one that turns out broken
  // then is a warning naming the file, once, and draws nothing.
  static std::shared_ptr<Sprite> LoadAsset(std::string_view path);
  static void ClearAssetCache();

  // Decodes the picture on first use; null when it cannot be.
  const std::shared_ptr<const Image>& Texture() const;
  // The file still to decode; empty once it has been read, or failed to be.
  const std::string& UndecodedFile() const { return _undecodedFile; }
  // Takes the picture decoded from UndecodedFile() elsewhere, or why it could not be, as
  // Texture() would have read it.
  void TakeDecoded(std::shared_ptr<const Image> image, const std::string& error) const;
  // Whether the picture's pixels are in memory.
  bool IsDecoded() const { return _image != nullptr; }
  Rect GetRect() const { return _rect; }
  Vector2 Pivot() const { return _pivot; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  // In local units around the pivot; z extent zero.
  engine::Bounds Bounds() const;

  std::string ObjectName() const override { return _name; }
  std::string TypeName() const override { return "Sprite"; }

 private:
  mutable std::shared_ptr<const Image> _image;
  mutable std::string _undecodedFile;  // emptied once it has been read, or failed to be
  Rect _rect;
  Vector2 _pivot;
  float _pixelsPerUnit = kDefaultPixelsPerUnit;
  std::string _name;
};

}  // namespace engine
