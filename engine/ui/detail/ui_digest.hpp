#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_UI
#error "engine/ui/detail/ is private to engine_ui: include its public headers (engine/ui/*.hpp)"
#endif
#include <cstdint>
#include <memory>
#include <span>

#include "engine/render/draw_context.hpp"

namespace engine::ui {

// Takes the triangles a frame would draw and keeps only a digest of them, so a UI that looks
// the same as last frame costs no redraw.
class DigestContext : public DrawContext {
 public:
  void AddTriangles(const std::shared_ptr<const Image>& texture, BlendMode blend, std::span<const Vertex> vertices,
                    std::span<const int> indices) override;
  std::uint64_t Value() const { return _hash; }

 private:
  void Mix(std::uint64_t value);
  void MixFloat(float value);

  std::uint64_t _hash = 14695981039346656037ull;  // FNV-1a offset basis
};

}  // namespace engine::ui
