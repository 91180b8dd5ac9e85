#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <cstdint>

namespace engine::sdl {

enum class ArgbBlend : std::uint8_t {
  Replace,   // the picture's pixels as they are (an opaque piece)
  Alpha,     // over what is there, by the picture's alpha
  Additive,  // added to what is there, by the picture's alpha
};

// Multiplies the picture's channels before they blend, as SDL's colour and alpha modulation.
struct ArgbModulation {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool IsNone() const { return (r & g & b & a) == 255; }
};

// Which of SDL's blitters to give the very pixels of: the one for unscaled copies, which blends
// a plain picture by shifts, or its generic one, which divides by 255 and takes every scaled
// copy, modulated or not (modulated and additive unscaled copies take it too).
enum class SdlBlitter : std::uint8_t { Unscaled, Generic };

// Pixels are ARGB8888; pitches count pixels.
struct ArgbRect {
  int width = 0, height = 0;
};

// Blends `size` pixels of `source` onto `target`, four at a time, giving the very pixels
// SDL's software blitter gives for the same blit (a group of four that is all clear is
// skipped, one that is all opaque is stored).
void BlendArgb(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch, ArgbRect size,
               ArgbBlend blend, ArgbModulation modulation, SdlBlitter blitter = SdlBlitter::Unscaled);
// The same for one row whose pixel x is `line[columns[x]]`: a row of a picture scaled on the fly.
void BlendArgbTexels(const std::uint32_t* line, const int* columns, std::uint32_t* target, int count, ArgbBlend blend,
                     ArgbModulation modulation, SdlBlitter blitter);

// A picture's rows and the frame's lie a page or more apart, where the processor does not
// fetch ahead by itself: a blit asks for the row this many ahead while it blends one. The
// frame and the pictures are out of the cache by the next frame, so the blend waits on
// every row otherwise.
inline constexpr int kRowsAhead = 2;
// Asks for `width` pixels from `row` on to be fetched into the cache. (A loop the compiler
// can prove finite with nothing but prefetches in it is dropped as doing nothing: it steps a
// pointer to the row's end.)
void PrefetchRow(const std::uint32_t* row, int width);

// Texels `begin` to `end` (not included) of a picture's row.
struct TexelSpan {
  int begin = 0, end = 0;
  bool Empty() const { return end <= begin; }
};
// The part of `among` from its first texel that is not clear to its last: outside it a blend
// leaves the frame as it is.
TexelSpan ShownTexels(const std::uint32_t* line, TexelSpan among);
// Whether every texel of `among` is opaque.
bool AllOpaque(const std::uint32_t* line, TexelSpan among);

}  // namespace engine::sdl
