/*
 * Draws one frame into SDL, bottom layer first: black bars, the camera's background, the renderers
 * in draw order, then the screen overlay. Without a main camera the background is black and no
 * renderer is drawn, but the overlay still is. World and overlay each go through their own
 * GeometryBatch, and the caches end their frame only after both have flushed. CurrentSignature
 * condenses the state of the scene into a few numbers.
 */
#include "engine/render/sdl/frame_drawer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_changes.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen_overlay.hpp"
#include "engine/render/sdl/geometry_batch.hpp"
#include "engine/render/sdl/mesh_picture_cache.hpp"
#include "engine/render/sdl/scaled_texture_cache.hpp"
#include "engine/render/sdl/texture_cache.hpp"

namespace engine::sdl {
namespace {

// Clamps before scaling, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

SceneSignature CurrentSignature() {
  SceneSignature s;
  s.changes = RenderChanges::Count();
  for (Renderer* r : Renderer::All()) s.poseVersions += r->transform()->WorldVersion();
  if (auto camera = Camera::Main()) s.poseVersions += camera->transform()->WorldVersion();
  s.renderers = Renderer::All().size();
  return s;
}

int DrawScene(SDL_Renderer* renderer, int height) {
  const auto camera = Camera::Main();
  const Color background = camera ? camera->BackgroundColor() : Color::Black();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  const Rect game = Display::GameRect();
  // GameRect counts y from the bottom and SDL from the top: y 20 and height 500 on a 600 high
  // display start at row 80.
  const SDL_Rect clip{static_cast<int>(game.x), height - static_cast<int>(game.y + game.height),
                      static_cast<int>(game.width), static_cast<int>(game.height)};
  // Bars where the display is too narrow or too wide for the scenes, the scene inside them.
  if (clip.x > 0 || clip.y > 0 || clip.w < Display::Width() || clip.h < height) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_SetRenderDrawColor(renderer, Channel(background.r), Channel(background.g), Channel(background.b),
                         Channel(background.a));
  SDL_RenderFillRect(renderer, &clip);
  int drawCalls = 0;
  if (camera) {
    // The camera is affine: two points give the whole world-to-pixel map. SDL rows run down.
    const Vector3 origin = camera->WorldToScreenPoint({0, 0, 0});
    const Vector3 unit = camera->WorldToScreenPoint({1, 1, 0});
    // With origin (400, 300), unit (500, 400) and height 600, the scale is (100, -100) and the
    // offset (400, 300), so world (1, 1) lands on pixel (500, 200).
    GeometryBatch batch(renderer, {unit.x - origin.x, -(unit.y - origin.y)},
                        {origin.x, static_cast<float>(height) - origin.y});
    for (Renderer* r : Renderer::DrawOrder()) r->Draw(batch);
    // Must come before DrawCalls(), or the last run would be missing from the count.
    batch.Flush();
    drawCalls += batch.DrawCalls();
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  GeometryBatch overlay(renderer, {1, -1}, {0, static_cast<float>(height)});
  ScreenOverlay::DrawAll(overlay);
  overlay.Flush();
  TextureCache::DropUnused();
  ScaledTextureCache::EndFrame();
  MeshPictureCache::EndFrame();
  return drawCalls + overlay.DrawCalls();
}

}  // namespace engine::sdl
