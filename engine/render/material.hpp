#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/shader.hpp"

namespace engine {

class Sprite;

// How a renderer's texture is blended and where it is sampled from. Materials loaded from
// a file are shared by everyone who names that file.
class Material : public Object {
 public:
  // An unknown shader name is a warning and gives "Sprites/Default".
  static std::shared_ptr<Material> Create(std::string_view shaderName);
  // "materials/sky" reads assets/materials/sky.json:
  // {"shader": "...", "mainTextureOffset": [u, v], "mainTexture": "sprites/..."}.
  // Cached by path; a missing or bad file is a warning and null.
  static std::shared_ptr<Material> LoadAsset(std::string_view path);
  static void ClearAssetCache();

  const Shader& GetShader() const { return *_shader; }
  void SetShader(std::string_view shaderName);
  // Shifts the texture in texture widths; the texture repeats, so a scrolling background
  // only moves this.
  Vector2 MainTextureOffset() const { return _mainTextureOffset; }
  void SetMainTextureOffset(Vector2 offset);

  // A picture of the material's own; particles show it in place of their renderer's sprite, so
  // swapping the material swaps what they look like. Null: the renderer's own picture.
  const std::shared_ptr<Sprite>& MainTexture() const { return _mainTexture; }
  void SetMainTexture(std::shared_ptr<Sprite> sprite);

  std::string ObjectName() const override { return _name; }
  std::string TypeName() const override { return "Material"; }

 private:
  const Shader* _shader = &Shader::Default();
  Vector2 _mainTextureOffset;
  std::shared_ptr<Sprite> _mainTexture;
  std::string _name;
};

}  // namespace engine
