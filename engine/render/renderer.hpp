#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material.hpp"

namespace engine {

class DrawContext;

// Base of everything that draws. Enabled renderers on active objects are kept in one list,
// so a frame never walks the scene tree. Subclasses that override OnEnable or OnDisable call
// these first.
class Renderer : public Component {
 public:
  ~Renderer() override;
  void OnEnable() override;
  void OnDisable() override;

  // World-space box of what is drawn.
  virtual engine::Bounds Bounds() const = 0;
  // Inside the main camera's view at the last visibility check (once per frame, before drawing).
  bool IsVisible() const { return _visible; }

  const std::string& SortingLayerName() const { return _sortingLayerName; }
  void SetSortingLayerName(const std::string& name);
  int SortingLayerIndex() const { return _sortingLayerIndex; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);

  // The shared material; null draws with "Sprites/Default".
  const std::shared_ptr<Material>& GetMaterial() const { return _material; }
  void SetMaterial(std::shared_ptr<Material> material);

  // Appends this renderer's triangles; called only for visible renderers.
  virtual void Draw(DrawContext& context) const = 0;
  // False when there is nothing to draw (no sprite, empty text ...): never visible then.
  virtual bool HasContent() const = 0;

  // Every enabled renderer on an active object, in the order they were enabled.
  static std::vector<Renderer*> All();
  // The renderers drawn this frame, in drawing order: sorting layer, then order, then
  // depth (larger z is further away and drawn first), then the order they were enabled.
  static std::vector<Renderer*> DrawOrder();
  // Updates IsVisible for every renderer against the main camera and tells every component
  // of a renderer's object when it changes.
  static void UpdateVisibility();

 protected:
  // World box of a local rectangle (any two opposite corners) under the transform.
  engine::Bounds WorldBoundsOfLocalRect(Vector2 cornerA, Vector2 cornerB) const;
  BlendMode Blend() const;
  Vector2 TextureOffset() const;

 private:
  friend struct RendererFields;
  std::string _sortingLayerName = "Default";
  int _sortingLayerIndex = 0;
  int _sortingOrder = 0;
  std::shared_ptr<Material> _material;
  bool _visible = false;
  std::uint64_t _enableSequence = 0;  // 0 while not in the list
};

}  // namespace engine
