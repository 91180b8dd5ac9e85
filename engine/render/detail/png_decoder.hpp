#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <cstddef>
#include <optional>

#include "engine/render/picture_file.hpp"

namespace engine {

// Decodes a PNG file's bytes with libpng, row by row straight into where the picture goes:
// the target's ARGB8888 rows when one of its size is given, packed RGBA otherwise. The very
// pixels SDL_image gives, without its surface in between (a whole RGBA copy cleared and
// converted again) for the kinds of PNG the game ships: palettes of any depth with or without
// transparency, grey, grey with alpha, RGB and RGBA, 8 or 16 bits, interlaced or not. Nothing
// for a file that is not a PNG, or a kind whose transparency SDL_image reads its own way (a
// transparent colour in a grey or RGB picture): those are left to SDL_image. A broken or
// truncated file gives libpng's reason. Safe on any thread.
std::optional<DecodedPicture> DecodePng(const unsigned char* bytes, std::size_t size, const PixelTarget* target);

}  // namespace engine
