#include "engine/render/detail/sdl/argb_fill.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

// x / 255 rounded down, exact for every product of two channels.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

struct Fill {
  std::uint32_t premultiplied;  // the colour times its alpha, the alpha kept
  std::uint32_t rest;           // 255 - alpha
  std::uint32_t kept;           // the bits the target holds

  std::uint32_t Over(std::uint32_t d) const {
    std::uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) out |= Div255(rest * (d >> shift & 0xFF)) << shift;
    return (out + premultiplied) & kept;  // no channel carries: each sum is at most 255
  }
};

Fill FillOf(std::uint32_t argb, bool alpha) {
  const std::uint32_t a = argb >> 24;
  std::uint32_t premultiplied = a << 24;
  for (int shift : {16, 8, 0}) premultiplied |= Div255((argb >> shift & 0xFF) * a) << shift;
  return {premultiplied, 255 - a, alpha ? 0xFFFFFFFFu : 0x00FFFFFFu};
}

#if defined(__SSE2__)
// Div255 of eight 16-bit products.
__m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

__m128i Over4(__m128i d, __m128i rest, __m128i premultiplied, __m128i kept) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), rest));
  const __m128i high = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), rest));
  return _mm_and_si128(_mm_add_epi8(_mm_packus_epi16(low, high), premultiplied), kept);
}
#endif

}  // namespace

void FillArgbOver(std::uint32_t* target, int targetPitch, ArgbRect size, std::uint32_t argb, bool alpha) {
  const Fill fill = FillOf(argb, alpha);
  for (int y = 0; y < size.height; ++y) {
    std::uint32_t* row = target + static_cast<std::ptrdiff_t>(y) * targetPitch;
    if (fill.rest == 0) {  // opaque: the colour itself
      std::fill(row, row + size.width, fill.premultiplied & fill.kept);
      continue;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i rest = _mm_set1_epi16(static_cast<short>(fill.rest));
    const __m128i premultiplied = _mm_set1_epi32(static_cast<int>(fill.premultiplied));
    const __m128i kept = _mm_set1_epi32(static_cast<int>(fill.kept));
    for (; x + 4 <= size.width; x += 4) {
      auto* at = reinterpret_cast<__m128i*>(row + x);
      _mm_storeu_si128(at, Over4(_mm_loadu_si128(at), rest, premultiplied, kept));
    }
#endif
    for (; x < size.width; ++x) row[x] = fill.Over(row[x]);
  }
}

}  // namespace engine::sdl
