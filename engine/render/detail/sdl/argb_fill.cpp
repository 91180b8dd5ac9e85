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
  std::uint32_t added;  // the colour's share of each channel, alpha included
  std::uint32_t rest;   // 255 - alpha: the weight of what is there
  std::uint32_t kept;   // the bits the target holds
  bool shifted;

  std::uint32_t Share(std::uint32_t product) const { return shifted ? product >> 8 : Div255(product); }
  std::uint32_t Over(std::uint32_t d) const {
    std::uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) out |= Share(rest * (d >> shift & 0xFF)) << shift;
    return (out + added) & kept;  // no channel carries: each sum is at most 255
  }
};

Fill FillOf(std::uint32_t argb, FillRounding rounding, bool alpha) {
  const std::uint32_t a = argb >> 24;
  Fill fill{0, 255 - a, alpha ? 0xFFFFFFFFu : 0x00FFFFFFu, rounding == FillRounding::Shifted};
  fill.added = (fill.shifted ? (a * 255) >> 8 : a) << 24;
  for (int shift : {16, 8, 0}) fill.added |= fill.Share((argb >> shift & 0xFF) * a) << shift;
  return fill;
}

#if defined(__SSE2__)
// Div255 of eight 16-bit products.
__m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

template <bool kShifted>
void Over4s(std::uint32_t* row, int& x, int width, const Fill& fill) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i rest = _mm_set1_epi16(static_cast<short>(fill.rest));
  const __m128i added = _mm_set1_epi32(static_cast<int>(fill.added));
  const __m128i kept = _mm_set1_epi32(static_cast<int>(fill.kept));
  const auto share = [](__m128i products) { return kShifted ? _mm_srli_epi16(products, 8) : Div255x8(products); };
  for (; x + 4 <= width; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(row + x);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i low = share(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), rest));
    const __m128i high = share(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), rest));
    _mm_storeu_si128(at, _mm_and_si128(_mm_add_epi8(_mm_packus_epi16(low, high), added), kept));
  }
}
#endif

}  // namespace

void FillArgbOver(std::uint32_t* target, int targetPitch, ArgbRect size, std::uint32_t argb, FillRounding rounding,
                  bool alpha) {
  const Fill fill = FillOf(argb, rounding, alpha);
  // A picture's clear pixel leaves what is there; an opaque one, or an opaque fill, is stored.
  if (fill.shifted && fill.rest == 255) return;
  const bool opaque = fill.rest == 0;
  const std::uint32_t stored = (fill.shifted ? argb : fill.added) & fill.kept;
  for (int y = 0; y < size.height; ++y) {
    std::uint32_t* row = target + static_cast<std::ptrdiff_t>(y) * targetPitch;
    if (opaque) {
      std::fill(row, row + size.width, stored);
      continue;
    }
    int x = 0;
#if defined(__SSE2__)
    if (fill.shifted) {
      Over4s<true>(row, x, size.width, fill);
    } else {
      Over4s<false>(row, x, size.width, fill);
    }
#endif
    for (; x < size.width; ++x) row[x] = fill.Over(row[x]);
  }
}

}  // namespace engine::sdl
