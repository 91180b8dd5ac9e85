#include "engine/core/engine.hpp"
#include "engine/render/picture_decoding.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl/sdl_display.hpp"

namespace engine {
namespace {

// Visibility is kept even without a display, so tests and headless runs see the callbacks.
const bool installed = (Engine::RegisterModule({"render",
                                                [] {
                                                  Engine::AddPhaseHook(FrameHook::Draw, [] {
                                                    PictureDecoding::DecodeExpected();
                                                    Renderer::UpdateVisibility();
                                                    sdl::DrawFrameIfNeeded();
                                                  });
                                                },
                                                nullptr}),
                        true);

}  // namespace
}  // namespace engine
