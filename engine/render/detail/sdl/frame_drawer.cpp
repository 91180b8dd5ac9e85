#include "engine/render/detail/sdl/frame_drawer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/detail/sdl/frame_blitter.hpp"
#include "engine/render/detail/sdl/geometry_batch.hpp"
#include "engine/render/detail/sdl/mesh_picture_cache.hpp"
#include "engine/render/detail/sdl/scaled_texture_cache.hpp"
#include "engine/render/detail/sdl/texture_cache.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_changes.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen_overlay.hpp"

namespace engine::sdl {
namespace {

// Where world points land: pixel = world * scale + offset.
struct WorldToPixels {
  Vector2 scale;
  Vector2 offset;
};

// The camera's scale at the last frame drawn: while it changes, the frame is a zoom's.
struct ZoomState {
  bool seen = false;
  float lastScale = 0;
};

ZoomState& Zoom() {
  static ZoomState state;
  return state;
}

// What the last frame left over the background, for the frame after it.
KeptBackground& Kept() {
  static KeptBackground kept;
  return kept;
}

bool IsZooming(float scale) {
  ZoomState& z = Zoom();
  const bool zooming = z.seen && scale != z.lastScale;
  z = {true, scale};
  return zooming;
}

Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

int DrawWorld(SDL_Renderer* renderer, const WorldToPixels& map, CameraMotion camera,
              PendingBackground* background = nullptr) {
  GeometryBatch batch(renderer, map.scale, map.offset, camera, background);
  for (Renderer* r : Renderer::DrawOrder()) r->Draw(batch);
  batch.Flush();
  return batch.DrawCalls();
}

// The world over the camera's background. Drawn into the frame itself, the background is
// laid only where the world does not cover it with opaque pieces.
int DrawOverBackground(SDL_Renderer* renderer, const WorldToPixels& map, const SDL_Rect& clip, SDL_Color background,
                       CameraMotion camera) {
  SDL_Surface* frame = FrameSurface(renderer);
  if (!frame) {
    Kept().Forget();
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(renderer, &clip);
    return DrawWorld(renderer, map, camera);
  }
  // What SDL still has queued (the bars) lands first: the background is laid into the frame
  // directly from here on.
  SDL_RenderFlush(renderer);
  const std::uint32_t pixel = SDL_MapRGBA(frame->format, background.r, background.g, background.b, background.a);
  PendingBackground pending(frame, Kept().Begin(frame, clip, pixel), pixel, &Kept());
  const int drawCalls = DrawWorld(renderer, map, camera, &pending);
  pending.FillRest();
  return drawCalls;
}

}  // namespace

SceneSignature CurrentSignature() {
  SceneSignature s;
  s.changes = RenderChanges::Count();
  for (Renderer* r : Renderer::All()) s.poseVersions += r->transform()->WorldVersion();
  if (auto camera = Camera::Main()) s.poseVersions += camera->transform()->WorldVersion();
  s.renderers = Renderer::All().size();
  return s;
}

void ForgetZoom() { Zoom() = {}; }

void ForgetKeptBackground() { Kept().Forget(); }

int DrawScene(SDL_Renderer* renderer, int height) {
  const auto camera = Camera::Main();
  const SDL_Color background = ToSdl(camera ? camera->BackgroundColor() : Color::Black());
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  const Rect game = Display::GameRect();
  const SDL_Rect clip{static_cast<int>(game.x), height - static_cast<int>(game.y + game.height),
                      static_cast<int>(game.width), static_cast<int>(game.height)};
  // Bars where the display is too narrow or too wide for the scenes, the scene inside them.
  if (clip.x > 0 || clip.y > 0 || clip.w < Display::Width() || clip.h < height) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    Kept().Forget();
  }
  SDL_RenderSetClipRect(renderer, &clip);
  int drawCalls = 0;
  if (camera) {
    // The camera is affine: two points give the whole world-to-pixel map. SDL rows run down.
    const Vector3 origin = camera->WorldToScreenPoint({0, 0, 0});
    const Vector3 unit = camera->WorldToScreenPoint({1, 1, 0});
    const WorldToPixels exact{{unit.x - origin.x, -(unit.y - origin.y)},
                              {origin.x, static_cast<float>(height) - origin.y}};
    drawCalls += DrawOverBackground(renderer, exact, clip, background,
                                    IsZooming(exact.scale.x) ? CameraMotion::Zooming : CameraMotion::Resting);
  } else {
    Kept().Forget();
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(renderer, &clip);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  // Nothing is owed under the overlays; what they draw over is told to the kept background.
  SDL_Surface* frame = FrameSurface(renderer);
  PendingBackground overlaid(frame, std::vector<SDL_Rect>{}, 0, &Kept());
  GeometryBatch overlay(renderer, {1, -1}, {0, static_cast<float>(height)}, CameraMotion::Resting,
                        frame ? &overlaid : nullptr);
  ScreenOverlay::DrawAll(overlay);
  overlay.Flush();
  TextureCache::DropUnused();
  ScaledTextureCache::EndFrame();
  MeshPictureCache::EndFrame();
  return drawCalls + overlay.DrawCalls();
}

}  // namespace engine::sdl
