#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which SDL renderer draws a window. A GL driver that rasterizes on the CPU costs several
// times the CPU, memory and start-up time of SDL's own software renderer, so the automatic
// choice takes GL only where it runs on a GPU.
enum class RendererChoice { Automatic, Software, Gpu };

// "auto", "software" or "gpu"; null for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);

// Whether GL_RENDERER names one of Mesa's CPU rasterizers (llvmpipe, softpipe, swrast).
bool IsSoftwareRasterizer(std::string_view glRenderer);

// Whether to keep the GL renderer once its GL_RENDERER string is known.
bool KeepsGl(RendererChoice choice, std::string_view glRenderer);

}  // namespace engine
