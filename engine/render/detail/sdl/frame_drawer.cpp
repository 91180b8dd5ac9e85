#include "engine/render/detail/sdl/frame_drawer.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/detail/sdl/geometry_batch.hpp"
#include "engine/render/detail/sdl/mesh_picture_cache.hpp"
#include "engine/render/detail/sdl/scaled_texture_cache.hpp"
#include "engine/render/detail/sdl/texture_cache.hpp"
#include "engine/render/detail/sdl/zoom_steps.hpp"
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

struct ZoomState {
  ZoomSteps steps;
  // The view drawn at a zoom step, at most the size of the view.
  SDL_Texture* picture = nullptr;
  int width = 0, height = 0;
};

ZoomState& Zoom() {
  static ZoomState state;
  return state;
}

Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

int DrawWorld(SDL_Renderer* renderer, const WorldToPixels& map, CameraMotion camera) {
  GeometryBatch batch(renderer, map.scale, map.offset, camera);
  for (Renderer* r : Renderer::DrawOrder()) r->Draw(batch);
  batch.Flush();
  return batch.DrawCalls();
}

// A picture of at least width x height to draw the zoomed view into; null when SDL cannot
// make one.
SDL_Texture* ZoomPicture(SDL_Renderer* renderer, int width, int height) {
  ZoomState& z = Zoom();
  if (z.picture && z.width >= width && z.height >= height) return z.picture;
  if (z.picture) SDL_DestroyTexture(z.picture);
  z.picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  z.width = z.picture ? width : 0;
  z.height = z.picture ? height : 0;
  if (!z.picture) Log::Warning(std::string("Zoom picture could not be made: ") + SDL_GetError());
  return z.picture;
}

// The world at the zoom step below the camera's scale (`stretch` times smaller), drawn into a
// picture and stretched over `view`, so the view shows what the camera sees.
int DrawZoomed(SDL_Renderer* renderer, const WorldToPixels& exact, const SDL_Rect& view, float stretch,
               SDL_Color background) {
  const int width = static_cast<int>(std::ceil(static_cast<float>(view.w) / stretch));
  const int height = static_cast<int>(std::ceil(static_cast<float>(view.h) / stretch));
  SDL_Texture* picture = ZoomPicture(renderer, width, height);
  if (!picture) return DrawWorld(renderer, exact, CameraMotion::Resting);
  // The world point at the view's centre lands at the picture's centre.
  const Vector2 centre{static_cast<float>(view.x) + static_cast<float>(view.w) / 2,
                       static_cast<float>(view.y) + static_cast<float>(view.h) / 2};
  const Vector2 pictureCentre{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
  WorldToPixels stepped;
  stepped.scale = {exact.scale.x / stretch, exact.scale.y / stretch};
  stepped.offset = {pictureCentre.x - (centre.x - exact.offset.x) / stretch,
                    pictureCentre.y - (centre.y - exact.offset.y) / stretch};
  SDL_SetRenderTarget(renderer, picture);
  const SDL_Rect inside{0, 0, width, height};
  SDL_RenderSetClipRect(renderer, &inside);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
  SDL_RenderFillRect(renderer, &inside);
  const int drawCalls = DrawWorld(renderer, stepped, CameraMotion::Zooming);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, &view);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  const SDL_FRect to{centre.x - pictureCentre.x * stretch, centre.y - pictureCentre.y * stretch,
                     static_cast<float>(width) * stretch, static_cast<float>(height) * stretch};
  SDL_RenderCopyF(renderer, picture, &inside, &to);
  return drawCalls + 1;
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

void ForgetZoom() {
  ZoomState& z = Zoom();
  if (z.picture) SDL_DestroyTexture(z.picture);
  z = {};
}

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
  }
  SDL_RenderSetClipRect(renderer, &clip);
  int drawCalls = 0;
  // GL scales as it draws; only the software renderer needs the steps.
  const float stretch =
      camera && IsSoftware(renderer)
          ? Zoom().steps.Next(camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x)
          : 1;
  if (camera) {
    // The camera is affine: two points give the whole world-to-pixel map. SDL rows run down.
    const Vector3 origin = camera->WorldToScreenPoint({0, 0, 0});
    const Vector3 unit = camera->WorldToScreenPoint({1, 1, 0});
    const WorldToPixels exact{{unit.x - origin.x, -(unit.y - origin.y)},
                              {origin.x, static_cast<float>(height) - origin.y}};
    if (stretch > 1) {
      drawCalls += DrawZoomed(renderer, exact, clip, stretch, background);
    } else {
      SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
      SDL_RenderFillRect(renderer, &clip);
      drawCalls +=
          DrawWorld(renderer, exact, Zoom().steps.JustSettled() ? CameraMotion::JustSettled : CameraMotion::Resting);
    }
  } else {
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(renderer, &clip);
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
