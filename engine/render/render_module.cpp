#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/detail/sdl/sdl_display.hpp"
#include "engine/render/picture_decoding.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

int g_sceneLoaded = -1;

void Install() {
  // Visibility is kept even without a display, so tests and headless runs see the callbacks.
  Engine::AddPhaseHook(FrameHook::Draw, [] {
    Renderer::UpdateVisibility();
    sdl::DrawFrameIfNeeded();
    PictureDecoding::DecodeExpected();
  });
  g_sceneLoaded = SceneManager::AddSceneLoaded([](Scene&) { PictureDecoding::DecodeExpected(); });
}

void Shutdown() { SceneManager::RemoveSceneLoaded(g_sceneLoaded); }

const bool installed = (Engine::RegisterModule({"render", Install, Shutdown}), true);

}  // namespace
}  // namespace engine
