#pragma once
#include <string>
#include <string_view>

#include "engine/render/draw_context.hpp"

namespace engine {

// The fixed set of shaders a material can name; each is a way of blending.
struct Shader {
  std::string name;
  BlendMode blend;

  // Null for a name outside the set.
  static const Shader* Find(std::string_view name);
  static const Shader& Default();  // "Sprites/Default"
};

}  // namespace engine
