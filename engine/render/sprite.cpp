/*
 * Loads sprites by path and decodes their pictures as late as possible. LoadAsset reads just the
 * size of a PNG, which is enough for the rect and the bounds, and leaves the file name in
 * _undecodedFile; other pictures are decoded at once. The pixels then arrive through TakeDecoded,
 * either from outside or from Texture() when somebody needs them first. An empty _undecodedFile
 * means that _image is final, even if it is null.
 */
#include "engine/render/sprite.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/project.hpp"
#include "engine/log/log.hpp"
#include "engine/render/picture_decoding.hpp"
#include "engine/render/picture_file.hpp"

namespace engine {
namespace {

// The transparent comparator lets LoadAsset search with a string_view without building a string.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
  return cache;
}

struct SpriteSettings {
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
};

// The sidecar is optional; a bad one is a warning and the defaults hold.
SpriteSettings ReadSettings(const std::string& file) {
  SpriteSettings settings;
  if (!std::filesystem::exists(file)) return settings;
  try {
    std::ifstream in(file);
    const auto j = nlohmann::json::parse(in);
    if (j.contains("pivot")) {
      const auto& p = j.at("pivot");
      if (!p.is_array() || p.size() != 2) throw std::runtime_error("pivot must be [x, y]");
      settings.pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    if (j.contains("pixelsPerUnit")) {
      const float ppu = j.at("pixelsPerUnit").get<float>();
      if (!(ppu > 0)) throw std::runtime_error("pixelsPerUnit must be above zero");
      settings.pixelsPerUnit = ppu;
    }
  } catch (const std::exception& e) {
    Log::Warning("Sprite settings " + file + " unreadable, using the defaults: " + e.what());
    // Returns fresh defaults, not the half-filled settings: a good pivot is dropped too when
    // pixelsPerUnit is bad.
    return SpriteSettings{};
  }
  return settings;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Image> image, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->_image = std::move(image);
  sprite->_rect = rect;
  sprite->_pivot = pivot;
  sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(std::string_view path) {
  auto& cache = Cache();
  // The entry found may be null, from an earlier load that failed.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  const std::string file = AssetPaths::ResolveAsset(AssetKind::Sprite, path);
  std::string error;
  std::shared_ptr<const Image> image;
  std::optional<PictureSize> size = ReadPngSize(file);
  if (!size) {
    // Reached when no PNG size could be read; only this path fills in the error used in the
    // warning below.
    if ((image = ReadPictureFile(file, error))) size = PictureSize{image->Width(), image->Height()};
  }
  std::shared_ptr<Sprite> sprite;
  if (size) {
    const auto settings = ReadSettings(AssetPaths::Resolve(std::string(path) + ".json"));
    const Rect whole{0, 0, static_cast<float>(size->width), static_cast<float>(size->height)};
    sprite = Create(std::move(image), whole, settings.pivot, settings.pixelsPerUnit);
    sprite->_name = std::string(path);
    if (!sprite->_image) {
      // Set before Expect, so that the sprite already names its file when it is handed over.
      sprite->_undecodedFile = file;
      PictureDecoding::Expect(sprite);
    }
  } else {
    Log::Warning("Sprite " + file + " could not be read: " + error);
  }
  // A failure is remembered too, so that it is reported once.
  cache.emplace(std::string(path), sprite);
  return sprite;
}

const std::shared_ptr<const Image>& Sprite::Texture() const {
  if (_undecodedFile.empty()) return _image;
  std::string error;
  auto image = ReadPictureFile(_undecodedFile, error);
  // Moves the result into _image and empties _undecodedFile, so later calls return at the first
  // line, after a failure as well.
  TakeDecoded(std::move(image), error);
  return _image;
}

void Sprite::TakeDecoded(std::shared_ptr<const Image> image, const std::string& error) const {
  // Whoever decodes first wins; a second result is ignored, and references to the first image stay
  // good.
  if (_undecodedFile.empty()) return;
  const std::string file = std::exchange(_undecodedFile, {});
  _image = std::move(image);
  if (!_image) Log::Warning("Sprite " + file + " could not be read: " + error);
}

// Sprites still held elsewhere live on; the next LoadAsset of the same path makes a new one.
void Sprite::ClearAssetCache() { Cache().clear(); }

engine::Bounds Sprite::Bounds() const {
  const Vector2 size{_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit};
  // The centre is measured from the pivot: 200x100 pixels at 100 per unit with pivot (0.5, 0) give
  // size (2, 1), centre (0, 0.5) and half extents (1, 0.5).
  const Vector3 center{(0.5f - _pivot.x) * size.x, (0.5f - _pivot.y) * size.y, 0};
  return {center, Vector3{size.x / 2, size.y / 2, 0}};
}

}  // namespace engine
