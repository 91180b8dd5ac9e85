#include "engine/render/detail/sdl/textured_triangle.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "engine/render/detail/sdl/rect_inside.hpp"

namespace engine::sdl {
namespace {

// Corners further off than this (in half pixels) could overflow SDL's weights.
constexpr float kFarthestCorner = 8192;

bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A corner with one side straight across and one straight down, as each half of a rectangle
// has: SDL takes such a pair for a rectangle and blits it.
bool MayHalveARectangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
  const auto corner = [](const SDL_FPoint& p, const SDL_FPoint& q, const SDL_FPoint& r) {
    return (p.x == q.x && p.y == r.y) || (p.x == r.x && p.y == q.y);
  };
  return corner(a, b, c) || corner(b, c, a) || corner(c, a, b);
}

int Cross(const SDL_Point& a, const SDL_Point& b, int x, int y) {
  return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// SDL's top-left rule: pixels on this edge belong to the triangle.
bool IsTopLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// The texel under each pixel of a run, as its index in the picture: floor(across / area) and
// floor(down / area), each stepped a pixel by quotient and remainder, exactly, without a
// division a pixel. Remainders stay below twice the area, which fits.
class TexelWalk {
 public:
  TexelWalk(std::int64_t across, std::int64_t down, std::int64_t stepAcross, std::int64_t stepDown, std::int64_t area,
            int pitch)
      : _area(static_cast<std::uint32_t>(area)), _pitch(pitch) {
    const std::int64_t u = FloorDiv(across, area), v = FloorDiv(down, area);
    const std::int64_t stepU = FloorDiv(stepAcross, area), stepV = FloorDiv(stepDown, area);
    _index = static_cast<int>(v * pitch + u);
    _step = static_cast<int>(stepV * pitch + stepU);
    _restU = static_cast<std::uint32_t>(across - u * area);
    _restV = static_cast<std::uint32_t>(down - v * area);
    _stepRestU = static_cast<std::uint32_t>(stepAcross - stepU * area);
    _stepRestV = static_cast<std::uint32_t>(stepDown - stepV * area);
  }
  int Next() {
    const int index = _index;
    _index += _step;
    _restU += _stepRestU;
    if (_restU >= _area) {
      _restU -= _area;
      ++_index;
    }
    _restV += _stepRestV;
    if (_restV >= _area) {
      _restV -= _area;
      _index += _pitch;
    }
    return index;
  }

 private:
  std::uint32_t _area;
  int _pitch;
  int _index = 0, _step = 0;
  std::uint32_t _restU = 0, _restV = 0, _stepRestU = 0, _stepRestV = 0;
};

// Of the pixels x = 0 .. width - 1 of a row, those where w + step * x >= least, narrowing
// [first, end).
void KeepWhere(std::int64_t w, std::int64_t step, std::int64_t least, std::int64_t& first, std::int64_t& end) {
  if (step == 0) {
    if (w < least) end = first;
  } else if (step > 0) {
    first = std::max(first, -FloorDiv(w - least, step));  // ceil((least - w) / step)
  } else {
    end = std::min(end, FloorDiv(w - least, -step) + 1);
  }
}

}  // namespace

bool TexturedTrianglesOf(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int width, int height,
                         std::vector<TexturedTriangle>& triangles) {
  triangles.clear();
  if (indices.size() % 3 != 0 || width <= 0 || height <= 0) return false;
  const std::int64_t largestSide = std::max(width, height);
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const SDL_Vertex* v[3];
    for (int k = 0; k < 3; ++k) {
      const int index = indices[i + static_cast<std::size_t>(k)];
      if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return false;
      v[k] = &vertices[static_cast<std::size_t>(index)];
    }
    if (!SameColour(v[0]->color, v[1]->color) || !SameColour(v[0]->color, v[2]->color)) return false;
    if (MayHalveARectangle(v[0]->position, v[1]->position, v[2]->position)) return false;
    TexturedTriangle t{};
    t.color = v[0]->color;
    for (int k = 0; k < 3; ++k) {
      const SDL_Vertex& vertex = *v[k];
      if (!(std::fabs(vertex.position.x) < kFarthestCorner / 2 && std::fabs(vertex.position.y) < kFarthestCorner / 2))
        return false;
      if (!(vertex.tex_coord.x >= 0 && vertex.tex_coord.x <= 1 && vertex.tex_coord.y >= 0 && vertex.tex_coord.y <= 1))
        return false;
      t.corners[k] = {static_cast<int>(vertex.position.x) * 2, static_cast<int>(vertex.position.y) * 2};
      t.texels[k] = {static_cast<int>(vertex.tex_coord.x * static_cast<float>(width)),
                     static_cast<int>(vertex.tex_coord.y * static_cast<float>(height))};
    }
    // SDL holds a texel times the triangle's area in an int.
    const std::int64_t area =
        std::abs(static_cast<std::int64_t>(Cross(t.corners[0], t.corners[1], t.corners[2].x, t.corners[2].y)));
    if (area * largestSide > std::numeric_limits<int>::max()) return false;
    triangles.push_back(t);
  }
  return true;
}

SDL_Rect TriangleBounds(const TexturedTriangle& t) {
  const auto [left, right] = std::minmax({t.corners[0].x, t.corners[1].x, t.corners[2].x});
  const auto [top, bottom] = std::minmax({t.corners[0].y, t.corners[1].y, t.corners[2].y});
  return {left >> 1, top >> 1, (right - left) >> 1, (bottom - top) >> 1};
}

void FillTexturedTriangle(const std::uint32_t* picture, int picturePitch, const TriangleTarget& target,
                          const TexturedTriangle& triangle, ArgbBlend blend, std::vector<int>& columns) {
  const SDL_Point* d = triangle.corners;
  const int signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
  if (signedArea == 0) return;
  const SDL_Rect drawn = Inside(TriangleBounds(triangle), target.clip);
  if (drawn.w <= 0 || drawn.h <= 0) return;

  // The last texel row and column the corners reach are taken one in, as SDL takes them.
  SDL_Point s[3] = {triangle.texels[0], triangle.texels[1], triangle.texels[2]};
  const auto [lowX, highX] = std::minmax({s[0].x, s[1].x, s[2].x});
  const auto [lowY, highY] = std::minmax({s[0].y, s[1].y, s[2].y});
  for (SDL_Point& texel : s) {
    if (highX > lowX && texel.x == highX) --texel.x;
    if (highY > lowY && texel.y == highY) --texel.y;
  }

  const bool clockwise = signedArea > 0;
  const std::int64_t area = std::abs(signedArea);
  const int sign = clockwise ? 1 : -1;
  // Each corner's weight and its steps a pixel across and a row down, in half pixels.
  const std::int64_t stepX[3] = {sign * (d[1].y - d[2].y) * 2, sign * (d[2].y - d[0].y) * 2,
                                 sign * (d[0].y - d[1].y) * 2};
  const std::int64_t stepY[3] = {sign * (d[2].x - d[1].x) * 2, sign * (d[0].x - d[2].x) * 2,
                                 sign * (d[1].x - d[0].x) * 2};
  const int centreX = drawn.x * 2 + 1, centreY = drawn.y * 2 + 1;
  std::int64_t row[3] = {sign * static_cast<std::int64_t>(Cross(d[1], d[2], centreX, centreY)),
                         sign * static_cast<std::int64_t>(Cross(d[2], d[0], centreX, centreY)),
                         sign * static_cast<std::int64_t>(Cross(d[0], d[1], centreX, centreY))};
  const std::int64_t least[3] = {IsTopLeft(d[1], d[2], clockwise) ? 0 : 1, IsTopLeft(d[2], d[0], clockwise) ? 0 : 1,
                                 IsTopLeft(d[0], d[1], clockwise) ? 0 : 1};
  // A texel is (w0 * s0 + w1 * s1 + w2 * s2) / area, rounded down (every term is positive).
  const std::int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x;
  const std::int64_t s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
  const std::int64_t texelStepX = stepX[0] * s20x + stepX[1] * s21x;
  const std::int64_t texelStepY = stepX[0] * s20y + stepX[1] * s21y;
  const SDL_Color c = triangle.color;
  const ArgbModulation tint{c.r, c.g, c.b, c.a};

  for (int y = 0; y < drawn.h; ++y) {
    std::int64_t first = 0, end = drawn.w;
    for (int k = 0; k < 3; ++k) KeepWhere(row[k], stepX[k], least[k], first, end);
    if (first < end) {
      const std::int64_t w0 = row[0] + stepX[0] * first, w1 = row[1] + stepX[1] * first;
      TexelWalk texels(w0 * s20x + w1 * s21x + s[2].x * area, w0 * s20y + w1 * s21y + s[2].y * area, texelStepX,
                       texelStepY, area, picturePitch);
      const int count = static_cast<int>(end - first);
      std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(drawn.y + y) * target.pitch + drawn.x + first;
      if (blend == ArgbBlend::Replace) {
        for (int x = 0; x < count; ++x) out[x] = picture[texels.Next()];
      } else {
        columns.resize(static_cast<std::size_t>(count));
        for (int& texel : columns) texel = texels.Next();
        BlendArgbTexels(picture, columns.data(), out, count, blend, tint, SdlBlitter::Generic);
      }
      // SDL leaves a frame without alpha its top byte clear.
      if (!target.alpha)
        for (int x = 0; x < count; ++x) out[x] &= 0x00FFFFFFu;
    }
    for (int k = 0; k < 3; ++k) row[k] += stepY[k];
  }
}

}  // namespace engine::sdl
