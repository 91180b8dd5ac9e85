#include "engine/render/detail/sdl/rect_quad.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::sdl {
namespace {

constexpr float kPixelTolerance = 1e-3f;
constexpr float kTexelTolerance = 1e-2f;
constexpr float kUvTolerance = 1e-5f;
// Sides this close to square (as the cosine of their angle) still count as a rectangle.
constexpr float kSquareTolerance = 1e-4f;

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

SDL_FPoint Minus(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

// The two texture coordinates a quad uses along one axis; -1 for a third one.
struct TwoValues {
  float value[2]{};
  int count = 0;
  int Place(float v) {
    for (int i = 0; i < count; ++i) {
      if (Near(v, value[i], kUvTolerance)) return i;
    }
    if (count == 2) return -1;
    value[count] = v;
    return count++;
  }
  int Lower() const { return value[0] < value[1] ? 0 : 1; }
};

// A texel edge as a whole number, or -1 when it is not on one or lies outside 0..size.
int TexelEdge(float uv, int size) {
  const float texel = uv * static_cast<float>(size);
  const float whole = std::round(texel);
  if (std::fabs(texel - whole) > kTexelTolerance || whole < 0 || whole > static_cast<float>(size)) return -1;
  return static_cast<int>(whole);
}

// The two triangles must split the quad along a diagonal: they share two opposite corners
// (corner bits differ in both), and each has one of the other two.
bool SplitsAlongDiagonal(std::span<const int> indices, const int corner[4]) {
  int uses[4] = {0, 0, 0, 0};
  for (std::size_t t = 0; t < 2; ++t) {
    const int a = indices[3 * t], b = indices[3 * t + 1], c = indices[3 * t + 2];
    for (int i : {a, b, c}) {
      if (i < 0 || i > 3) return false;
    }
    if (a == b || b == c || a == c) return false;
    for (int i : {a, b, c}) ++uses[i];
  }
  int shared[2], n = 0;
  for (int i = 0; i < 4; ++i) {
    if (uses[i] != 2) continue;
    if (n == 2) return false;
    shared[n++] = i;
  }
  return n == 2 && (corner[shared[0]] ^ corner[shared[1]]) == 3;
}

// The pixels whose centres lie between two screen coordinates: first and one past the last.
struct ScreenSpan {
  int first = 0, end = 0;
};

ScreenSpan SpanOf(float a, float b) {
  return {static_cast<int>(std::lround(std::min(a, b))), static_cast<int>(std::lround(std::max(a, b)))};
}

std::uint32_t Packed(SDL_Color c) {
  return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
}

bool InsideUnit(float uv) { return uv >= -kUvTolerance && uv <= 1 + kUvTolerance; }

bool Upright(const RectQuad& q) { return Near(q.across.y, 0, kPixelTolerance) && Near(q.down.x, 0, kPixelTolerance); }

// Where the whole picture starts on one screen axis, `size` pixels long. A piece that reaches
// an edge of the picture shows that edge on its own side exactly: the picture's place and its
// size rounded apart can end it a pixel short of the piece, and what lies behind shows through
// as a one-pixel seam where the two pieces of a scrolled texture meet.
int PictureStart(float pictureStart, float perWhole, float uvMin, float uvMax, ScreenSpan piece, int size) {
  const bool forward = perWhole > 0;
  if (uvMax >= 1 - kUvTolerance) return forward ? piece.end - size : piece.first;
  if (uvMin <= kUvTolerance) return forward ? piece.first : piece.end - size;
  return static_cast<int>(std::lround(std::min(pictureStart, pictureStart + perWhole)));
}

}  // namespace

std::optional<RectDraw> ClippedWholeImage(const RectQuad& q, int imageWidth, int imageHeight) {
  if (!Upright(q)) return std::nullopt;
  if (!InsideUnit(q.uMin) || !InsideUnit(q.uMax) || !InsideUnit(q.vMin) || !InsideUnit(q.vMax)) return std::nullopt;
  if (q.uMax - q.uMin < kUvTolerance || q.vMax - q.vMin < kUvTolerance) return std::nullopt;
  const float perU = q.across.x / (q.uMax - q.uMin);  // screen pixels per whole texture width
  const float perV = q.down.y / (q.vMax - q.vMin);
  const ScreenSpan x = SpanOf(q.origin.x, q.origin.x + q.across.x);
  const ScreenSpan y = SpanOf(q.origin.y, q.origin.y + q.down.y);
  if (x.end <= x.first || y.end <= y.first) return std::nullopt;
  RectDraw d;
  auto& k = d.key;
  k.sourceWidth = imageWidth;
  k.sourceHeight = imageHeight;
  k.width = static_cast<int>(std::lround(std::fabs(perU)));
  k.height = static_cast<int>(std::lround(std::fabs(perV)));
  if (k.width <= 0 || k.height <= 0) return std::nullopt;
  k.flipX = perU < 0;
  k.flipY = perV < 0;
  d.left = PictureStart(q.origin.x - q.uMin * perU, perU, q.uMin, q.uMax, x, k.width);
  d.top = PictureStart(q.origin.y - q.vMin * perV, perV, q.vMin, q.vMax, y, k.height);
  d.clip = SDL_Rect{x.first, y.first, x.end - x.first, y.end - y.first};
  d.glidingWidth = k.width;
  d.glidingHeight = k.height;
  k.tint = Packed(q.color);
  return d;
}

std::optional<RectQuad> RectQuadOf(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  if (vertices.size() != 4 || indices.size() != 6) return std::nullopt;
  TwoValues us, vs;
  int corner[4];
  int seen = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& v = vertices[static_cast<std::size_t>(i)];
    if (!SameColor(v.color, vertices[0].color)) return std::nullopt;
    const int u = us.Place(v.tex_coord.x);
    const int w = vs.Place(v.tex_coord.y);
    if (u < 0 || w < 0) return std::nullopt;
    corner[i] = u | w << 1;
    seen |= 1 << corner[i];
  }
  if (seen != 0xF || !SplitsAlongDiagonal(indices, corner)) return std::nullopt;

  const int u0 = us.Lower(), v0 = vs.Lower();
  SDL_FPoint at[4];  // by corner bits
  for (int i = 0; i < 4; ++i) at[corner[i]] = vertices[static_cast<std::size_t>(i)].position;
  const SDL_FPoint topLeft = at[u0 | v0 << 1];
  const SDL_FPoint topRight = at[(1 - u0) | v0 << 1];
  const SDL_FPoint bottomLeft = at[u0 | (1 - v0) << 1];
  const SDL_FPoint bottomRight = at[(1 - u0) | (1 - v0) << 1];
  // The texture maps linearly only onto a parallelogram.
  if (!Near(bottomRight.x, topRight.x + bottomLeft.x - topLeft.x, kPixelTolerance) ||
      !Near(bottomRight.y, topRight.y + bottomLeft.y - topLeft.y, kPixelTolerance))
    return std::nullopt;
  RectQuad q;
  q.origin = topLeft;
  q.across = Minus(topRight, topLeft);
  q.down = Minus(bottomLeft, topLeft);
  q.uMin = us.value[u0];
  q.uMax = us.value[1 - u0];
  q.vMin = vs.value[v0];
  q.vMax = vs.value[1 - v0];
  q.color = vertices[0].color;
  return q;
}

std::optional<RectDraw> RectDrawOf(const RectQuad& q, int imageWidth, int imageHeight) {
  RectDraw d;
  auto& k = d.key;
  const int u0 = TexelEdge(q.uMin, imageWidth), u1 = TexelEdge(q.uMax, imageWidth);
  const int v0 = TexelEdge(q.vMin, imageHeight), v1 = TexelEdge(q.vMax, imageHeight);
  const bool upright = Upright(q);
  if (u0 < 0 || u1 <= u0 || v0 < 0 || v1 <= v0) return ClippedWholeImage(q, imageWidth, imageHeight);
  k.sourceX = u0;
  k.sourceY = v0;
  k.sourceWidth = u1 - u0;
  k.sourceHeight = v1 - v0;

  if (upright) {
    const ScreenSpan x = SpanOf(q.origin.x, q.origin.x + q.across.x);
    const ScreenSpan y = SpanOf(q.origin.y, q.origin.y + q.down.y);
    d.left = x.first;
    d.top = y.first;
    k.width = x.end - x.first;
    k.height = y.end - y.first;
    d.glidingWidth = std::max(1, static_cast<int>(std::lround(std::fabs(q.across.x))));
    d.glidingHeight = std::max(1, static_cast<int>(std::lround(std::fabs(q.down.y))));
    k.flipX = q.across.x < 0;
    k.flipY = q.down.y < 0;
  } else {
    const float acrossLength = std::hypot(q.across.x, q.across.y);
    const float downLength = std::hypot(q.down.x, q.down.y);
    const float dot = q.across.x * q.down.x + q.across.y * q.down.y;
    if (std::fabs(dot) > kSquareTolerance * acrossLength * downLength) return std::nullopt;
    d.turned = true;
    k.width = static_cast<int>(std::lround(acrossLength));
    k.height = static_cast<int>(std::lround(downLength));
    // Turned and mirrored is the same as mirrored top to bottom, then turned.
    k.flipY = q.across.x * q.down.y - q.across.y * q.down.x < 0;
    d.center = {q.origin.x + (q.across.x + q.down.x) / 2, q.origin.y + (q.across.y + q.down.y) / 2};
    d.angleDegrees = std::atan2(q.across.y, q.across.x) * 180.0 / std::numbers::pi;
  }
  if (k.width <= 0 || k.height <= 0) return std::nullopt;
  if (d.glidingWidth == 0) {
    d.glidingWidth = k.width;
    d.glidingHeight = k.height;
  }
  k.tint = Packed(q.color);
  return d;
}

}  // namespace engine::sdl
