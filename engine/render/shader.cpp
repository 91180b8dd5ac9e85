/*
 * Looks up blend modes by exact, case-sensitive shader name in a static table, so the returned
 * pointers and references stay valid while the program runs.
 */
#include "engine/render/shader.hpp"

#include <array>

namespace engine {
namespace {

const std::array<Shader, 4>& Shaders() {
  static const std::array<Shader, 4> shaders{{
      {"Sprites/Default", BlendMode::Alpha},
      {"Particles/Alpha Blended", BlendMode::Alpha},
      // The name the balloon game's picture blasts ask for.
      {"Mobile/Particles/Alpha Blended", BlendMode::Alpha},
      {"Particles/Additive", BlendMode::Additive},
  }};
  return shaders;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const auto& s : Shaders())
    if (s.name == name) return &s;
  return nullptr;
}

// Relies on the default staying first in the table.
const Shader& Shader::Default() { return Shaders()[0]; }

}  // namespace engine
