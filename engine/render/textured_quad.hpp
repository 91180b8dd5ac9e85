#pragma once
#include <memory>

#include "engine/render/draw_context.hpp"

namespace engine {

// A parallelogram given by three world corners, textured with uvs from uvBottomLeft to
// uvTopRight shifted by uvOffset. The texture repeats: SDL does not wrap uvs outside 0..1,
// so the quad is cut at every texture edge it crosses and each piece samples inside 0..1.
struct TexturedQuad {
  Vector2 bottomLeft, bottomRight, topLeft;
  Vector2 uvBottomLeft{0, 1}, uvTopRight{1, 0};
  Vector2 uvOffset;
  Color color = Color::White();
};

void AddTexturedQuad(DrawContext& context, const std::shared_ptr<const Image>& texture, BlendMode blend,
                     const TexturedQuad& quad);

}  // namespace engine
