// Draws the stand-in ads over everything: a dark box with a large "AD", so nobody mistakes it
// for the game.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/platform/ad_placeholders.hpp"
#include "engine/render/display.hpp"
#include "engine/render/font.hpp"
#include "engine/render/screen_overlay.hpp"
#include "engine/render/text.hpp"
#include "engine/render/textured_quad.hpp"

namespace engine {
namespace {

// Above the UI (order 0).
constexpr int kOverlayOrder = 1000;
// Desktop screens have no density; a phone's short side is about 360 points.
constexpr float kPointsOnShortSide = 360.0f;

void AddRect(DrawContext& context, Rect r, Color color, const std::shared_ptr<const Image>& texture = nullptr) {
  TexturedQuad quad{{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}};
  quad.color = color;
  AddTexturedQuad(context, texture, BlendMode::Alpha, quad);
}

// Drawn every frame, made again only for a new text or size (a few of each at most; the
// cache starts over past that).
std::shared_ptr<const Image> Label(const std::string& text, int sizePx) {
  static const auto font = Font::LoadAsset("fonts/Comfortaa-Bold");
  static std::map<std::pair<std::string, int>, std::shared_ptr<const Image>> made;
  constexpr std::size_t kMostKept = 16;
  auto key = std::make_pair(text, sizePx);
  if (auto it = made.find(key); it != made.end()) return it->second;
  if (made.size() >= kMostKept) made.clear();
  auto label = std::make_shared<const Image>(Text::RenderToSurface(text, font.get(), sizePx));
  made.emplace(std::move(key), label);
  return label;
}

void DrawPlaceholder(DrawContext& context, const AdPlaceholder& ad, float width, float height, float density) {
  Rect box{0, 0, width, height};
  if (ad.kind == AdKind::Banner) {
    const float w = ad.widthDp > 0 ? std::min(width, static_cast<float>(ad.widthDp) * density) : width;
    const float h = std::min(height, static_cast<float>(ad.heightDp) * density);
    box = {(width - w) / 2, ad.edge == AdEdge::Top ? height - h : 0, w, h};
  }
  const float edge = std::max(2.0f, density);
  AddRect(context, box, {1.0f, 0.85f, 0.1f, 1});
  AddRect(context, {box.x + edge, box.y + edge, box.width - 2 * edge, box.height - 2 * edge},
          {0.15f, 0.15f, 0.15f, 0.95f});
  const int sizePx = std::max(8, static_cast<int>(std::min(box.height * 0.6f, 120.0f * density)));
  const auto label = Label("AD " + ad.network, sizePx);
  if (label->Empty()) return;
  const float w = static_cast<float>(label->Width()), h = static_cast<float>(label->Height());
  AddRect(context, {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h}, {1.0f, 0.85f, 0.1f, 1}, label);
}

void DrawPlaceholders(DrawContext& context) {
  const auto ads = AdPlaceholders::Visible();
  if (ads.empty()) return;
  const float width = static_cast<float>(Display::Width()), height = static_cast<float>(Display::Height());
  const float density = std::max(1.0f, std::min(width, height) / kPointsOnShortSide);
  for (const auto& ad : ads) DrawPlaceholder(context, ad, width, height, density);
}

int overlay = 0;

const bool installed =
    (Engine::RegisterModule({"ad placeholders", [] { overlay = ScreenOverlay::Add(DrawPlaceholders, kOverlayOrder); },
                             [] { ScreenOverlay::Remove(overlay); }}),
     true);

}  // namespace
}  // namespace engine
