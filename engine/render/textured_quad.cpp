#include "engine/render/textured_quad.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Parameters in 0..1 along one side at which the shifted uv crosses a whole number.
std::vector<float> Cuts(float from, float to) {
  std::vector<float> cuts{0.0f};
  const float lo = std::min(from, to);
  const float hi = std::max(from, to);
  if (hi - lo > 1e-6f) {
    for (float k = std::floor(lo) + 1; k < hi; k += 1) cuts.push_back((k - from) / (to - from));
  }
  cuts.push_back(1.0f);
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

}  // namespace

void AddTexturedQuad(DrawContext& context, const std::shared_ptr<const Image>& texture, BlendMode blend,
                     const TexturedQuad& q) {
  const Vector2 across = q.bottomRight - q.bottomLeft;
  const Vector2 up = q.topLeft - q.bottomLeft;
  const float u0 = q.uvBottomLeft.x + q.uvOffset.x;
  const float u1 = q.uvTopRight.x + q.uvOffset.x;
  const float v0 = q.uvBottomLeft.y + q.uvOffset.y;
  const float v1 = q.uvTopRight.y + q.uvOffset.y;
  const auto sCuts = Cuts(u0, u1);
  const auto tCuts = Cuts(v0, v1);

  // Each piece on its own, so that a renderer that blits rectangles sees rectangles.
  static constexpr int kIndices[] = {0, 1, 3, 1, 2, 3};
  for (std::size_t i = 0; i + 1 < sCuts.size(); ++i) {
    for (std::size_t j = 0; j + 1 < tCuts.size(); ++j) {
      const float s[2] = {sCuts[i], sCuts[i + 1]};
      const float t[2] = {tCuts[j], tCuts[j + 1]};
      // Every point of one piece lies in the same texture repeat: the one of its middle.
      const float uShift = std::floor(Lerp(u0, u1, (s[0] + s[1]) / 2));
      const float vShift = std::floor(Lerp(v0, v1, (t[0] + t[1]) / 2));
      Vertex corners[4];
      for (int corner = 0; corner < 4; ++corner) {
        const float cs = s[corner == 1 || corner == 2 ? 1 : 0];
        const float ct = t[corner >= 2 ? 1 : 0];
        corners[corner] = {
            q.bottomLeft + across * cs + up * ct, q.color, {Lerp(u0, u1, cs) - uShift, Lerp(v0, v1, ct) - vShift}};
      }
      context.AddTriangles(texture, blend, corners, kIndices);
    }
  }
}

}  // namespace engine
