#include "engine/render/detail/sdl/argb_blend.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {
namespace {

// x / 255 rounded down, exact for every product of two channels.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

constexpr std::uint32_t ChannelOf(std::uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

// SDL's blend of a plain picture: each channel's two halves are shifted down on their own,
// and the alpha channel weighs the picture's side by 255.
std::uint32_t PlainAlpha(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = (((a * 255) >> 8) + ((ChannelOf(d, 24) * (255 - a)) >> 8)) << 24;
  for (int shift : {16, 8, 0})
    out |= (((ChannelOf(s, shift) * a) >> 8) + ((ChannelOf(d, shift) * (255 - a)) >> 8)) << shift;
  return out;
}

// SDL's blend of a modulated picture, or of an additive one: modulate, premultiply by the
// alpha, then blend, every step rounded down.
std::uint32_t Modulated(std::uint32_t s, std::uint32_t d, ArgbBlend blend, ArgbModulation m) {
  const std::uint32_t a = Div255(ChannelOf(s, 24) * m.a);
  const std::uint32_t mods[] = {m.r, m.g, m.b};
  const int shifts[] = {16, 8, 0};
  std::uint32_t out = blend == ArgbBlend::Additive ? d & 0xFF000000u : (a + Div255((255 - a) * ChannelOf(d, 24))) << 24;
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t c = Div255(Div255(ChannelOf(s, shifts[i]) * mods[i]) * a);
    const std::uint32_t under = ChannelOf(d, shifts[i]);
    const std::uint32_t v =
        blend == ArgbBlend::Additive ? std::min<std::uint32_t>(255, c + under) : c + Div255((255 - a) * under);
    out |= v << shifts[i];
  }
  return out;
}

// Both blitters give an opaque pixel of a picture unmodulated as it is.
bool StoresOpaque(ArgbBlend blend, ArgbModulation m) { return m.IsNone() && blend == ArgbBlend::Alpha; }

bool IsPlain(ArgbBlend blend, ArgbModulation m, SdlBlitter blitter) {
  return StoresOpaque(blend, m) && blitter == SdlBlitter::Unscaled;
}

// Where a row's pixels come from: side by side, or picked out of a picture's row (a scaled
// copy's texels).
struct Contiguous {
  const std::uint32_t* pixels;
  std::uint32_t operator[](int x) const { return pixels[x]; }
};

struct Gathered {
  const std::uint32_t* line;
  const int* columns;
  std::uint32_t operator[](int x) const { return line[columns[x]]; }
};

#if defined(__SSE2__)

// Kept inline: a call for each group of four costs as much as gathering it.
[[gnu::always_inline]] inline __m128i GroupAt(const Contiguous& source, int x) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source.pixels + x));
}

[[gnu::always_inline]] inline __m128i GroupAt(const Gathered& source, int x) {
  const int* c = source.columns + x;
  return _mm_set_epi32(static_cast<int>(source.line[c[3]]), static_cast<int>(source.line[c[2]]),
                       static_cast<int>(source.line[c[1]]), static_cast<int>(source.line[c[0]]));
}

// Of the eight 16-bit channels of two pixels, each pixel's alpha in all four of its lanes.
__m128i AlphaLanes(__m128i wide) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

__m128i Div255(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// PlainAlpha for two pixels widened to 16-bit channels.
__m128i PlainAlphaWide(__m128i s, __m128i d) {
  const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i a = AlphaLanes(s);
  const __m128i picture = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLane)), 8);
  const __m128i under = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, _mm_set1_epi16(0xFF))), 8);
  return _mm_add_epi16(picture, under);
}

// Four pixels at once; pixels of alpha 0 and 255 take SDL's shortcuts.
__m128i PlainAlpha4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_srli_epi32(s, 24);
  const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
  const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF));
  const __m128i low = PlainAlphaWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
  const __m128i high = PlainAlphaWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
  const __m128i blended = _mm_packus_epi16(low, high);
  const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
  return _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(clear, opaque), blended));
}

// The picture's channels modulated and premultiplied, two pixels widened.
__m128i PremultipliedWide(__m128i s, __m128i modulation) {
  const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i modulated = Div255(_mm_mullo_epi16(s, modulation));
  return Div255(_mm_mullo_epi16(modulated, _mm_or_si128(AlphaLanes(modulated), alphaLane)));
}

__m128i ModulatedAlphaWide(__m128i s, __m128i d, __m128i modulation) {
  const __m128i picture = PremultipliedWide(s, modulation);
  const __m128i rest = _mm_xor_si128(AlphaLanes(picture), _mm_set1_epi16(0xFF));
  return _mm_add_epi16(picture, Div255(_mm_mullo_epi16(d, rest)));
}

__m128i Modulated4(__m128i s, __m128i d, ArgbBlend blend, __m128i modulation) {
  const __m128i zero = _mm_setzero_si128();
  if (blend == ArgbBlend::Additive) {
    const __m128i picture = _mm_packus_epi16(PremultipliedWide(_mm_unpacklo_epi8(s, zero), modulation),
                                             PremultipliedWide(_mm_unpackhi_epi8(s, zero), modulation));
    // Saturating bytes add the colours; what is there keeps its alpha.
    return _mm_adds_epu8(_mm_and_si128(picture, _mm_set1_epi32(0x00FFFFFF)), d);
  }
  return _mm_packus_epi16(ModulatedAlphaWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), modulation),
                          ModulatedAlphaWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), modulation));
}

// One group of four; false when it is all clear (what is there stays).
struct GroupBlend {
  ArgbBlend blend;
  ArgbModulation m;
  __m128i modulation;
  bool plain, storesOpaque, tintsOpaque;

  GroupBlend(ArgbBlend b, ArgbModulation mod, SdlBlitter blitter)
      : blend(b),
        m(mod),
        modulation(_mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b)),
        plain(IsPlain(b, mod, blitter)),
        storesOpaque(StoresOpaque(b, mod)),
        tintsOpaque(b == ArgbBlend::Alpha && mod.a == 255) {}

  void operator()(__m128i s, std::uint32_t* target) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
    auto* to = reinterpret_cast<__m128i*>(target);
    const bool opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF))) == 0xFFFF;
    if (storesOpaque && opaque) {
      _mm_storeu_si128(to, s);
      return;
    }
    if (tintsOpaque && opaque) {
      // Tinted and opaque, what is there does not show: each channel times its tint.
      _mm_storeu_si128(to, _mm_packus_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), modulation)),
                                            Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), modulation))));
      return;
    }
    const __m128i d = _mm_loadu_si128(to);
    _mm_storeu_si128(to, plain ? PlainAlpha4(s, d) : Modulated4(s, d, blend, modulation));
  }
};

bool AllLanes(__m128i mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }

template <class Source>
int BlendGroups(const Source& source, std::uint32_t* target, int count, ArgbBlend blend, ArgbModulation m,
                SdlBlitter blitter) {
  const GroupBlend group(blend, m, blitter);
  const __m128i zero = _mm_setzero_si128();
  int x = 0;
  // Sixteen at a time first: a picture's clear and opaque stretches are checked once for four
  // groups, which is most of what a sprite's row costs.
  for (; x + 16 <= count; x += 16) {
    const __m128i s[] = {GroupAt(source, x), GroupAt(source, x + 4), GroupAt(source, x + 8), GroupAt(source, x + 12)};
    const __m128i any = _mm_or_si128(_mm_or_si128(s[0], s[1]), _mm_or_si128(s[2], s[3]));
    if (AllLanes(_mm_cmpeq_epi32(_mm_srli_epi32(any, 24), zero))) continue;
    const __m128i every = _mm_and_si128(_mm_and_si128(s[0], s[1]), _mm_and_si128(s[2], s[3]));
    if (group.storesOpaque && AllLanes(_mm_cmpeq_epi32(_mm_srli_epi32(every, 24), _mm_set1_epi32(0xFF)))) {
      for (int i = 0; i < 4; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x + 4 * i), s[i]);
      continue;
    }
    for (int i = 0; i < 4; ++i) group(s[i], target + x + 4 * i);
  }
  for (; x + 4 <= count; x += 4) group(GroupAt(source, x), target + x);
  return x;
}

__m128i LoadGroup(const std::uint32_t* pixels) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)); }

// Whether the `groups` groups of four from `pixels` on are all clear.
bool AllClear(const std::uint32_t* pixels, int groups) {
  __m128i any = LoadGroup(pixels);
  for (int i = 1; i < groups; ++i) any = _mm_or_si128(any, LoadGroup(pixels + 4 * i));
  return AllLanes(_mm_cmpeq_epi32(_mm_srli_epi32(any, 24), _mm_setzero_si128()));
}

// The first of `line[begin, end)` whose alpha is not 0 (`end` when none), looking from the
// start or, `backwards`, the last one's successor (`begin` when none). A picture's clear
// margins are often wider than the sprite drawn from them: sixteen at a time.
int ShownEdge(const std::uint32_t* line, int begin, int end, bool backwards) {
  if (!backwards) {
    while (begin + 16 <= end && AllClear(line + begin, 4)) begin += 16;
    while (begin + 4 <= end && AllClear(line + begin, 1)) begin += 4;
    while (begin < end && line[begin] >> 24 == 0) ++begin;
    return begin;
  }
  while (end - 16 >= begin && AllClear(line + end - 16, 4)) end -= 16;
  while (end - 4 >= begin && AllClear(line + end - 4, 1)) end -= 4;
  while (end > begin && line[end - 1] >> 24 == 0) --end;
  return end;
}

bool OpaqueGroups(const std::uint32_t* line, int& begin, int end) {
  __m128i every = _mm_set1_epi32(-1);
  for (; begin + 4 <= end; begin += 4) every = _mm_and_si128(every, LoadGroup(line + begin));
  return AllLanes(_mm_cmpeq_epi32(_mm_srli_epi32(every, 24), _mm_set1_epi32(0xFF)));
}

#else

template <class Source>
int BlendGroups(const Source&, std::uint32_t*, int, ArgbBlend, ArgbModulation, SdlBlitter) {
  return 0;
}

int ShownEdge(const std::uint32_t* line, int begin, int end, bool backwards) {
  if (!backwards) {
    while (begin < end && line[begin] >> 24 == 0) ++begin;
    return begin;
  }
  while (end > begin && line[end - 1] >> 24 == 0) --end;
  return end;
}

bool OpaqueGroups(const std::uint32_t*, int&, int) { return true; }

#endif

template <class Source>
void BlendRow(const Source& source, std::uint32_t* target, int count, ArgbBlend blend, ArgbModulation m,
              SdlBlitter blitter) {
  const bool plain = IsPlain(blend, m, blitter);
  for (int x = BlendGroups(source, target, count, blend, m, blitter); x < count; ++x)
    target[x] = plain ? PlainAlpha(source[x], target[x]) : Modulated(source[x], target[x], blend, m);
}

}  // namespace

void PrefetchRow(const std::uint32_t* row, int width) {
#if defined(__SSE2__)
  const char* first = reinterpret_cast<const char*>(row);
  const char* end = reinterpret_cast<const char*>(row + width);
  for (const char* line = first; line < end; line += 64) _mm_prefetch(line, _MM_HINT_T0);
  _mm_prefetch(end - 1, _MM_HINT_T0);
#else
  (void)row;
  (void)width;
#endif
}

void BlendArgb(const std::uint32_t* source, int sourcePitch, std::uint32_t* target, int targetPitch, ArgbRect size,
               ArgbBlend blend, ArgbModulation modulation, SdlBlitter blitter) {
  for (int y = 0; y < size.height; ++y) {
    const std::uint32_t* from = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
    std::uint32_t* to = target + static_cast<std::ptrdiff_t>(y) * targetPitch;
    if (y + kRowsAhead < size.height) {
      PrefetchRow(from + static_cast<std::ptrdiff_t>(kRowsAhead) * sourcePitch, size.width);
      PrefetchRow(to + static_cast<std::ptrdiff_t>(kRowsAhead) * targetPitch, size.width);
    }
    if (blend == ArgbBlend::Replace) {
      std::memcpy(to, from, static_cast<std::size_t>(size.width) * sizeof(std::uint32_t));
    } else {
      BlendRow(Contiguous{from}, to, size.width, blend, modulation, blitter);
    }
  }
}

void BlendArgbTexels(const std::uint32_t* line, const int* columns, std::uint32_t* target, int count, ArgbBlend blend,
                     ArgbModulation modulation, SdlBlitter blitter) {
  BlendRow(Gathered{line, columns}, target, count, blend, modulation, blitter);
}

TexelSpan ShownTexels(const std::uint32_t* line, TexelSpan among) {
  const int begin = ShownEdge(line, among.begin, among.end, false);
  return {begin, ShownEdge(line, begin, among.end, true)};
}

bool AllOpaque(const std::uint32_t* line, TexelSpan among) {
  int x = among.begin;
  if (!OpaqueGroups(line, x, among.end)) return false;
  std::uint32_t every = 0xFF000000u;
  for (; x < among.end; ++x) every &= line[x];
  return every >> 24 == 0xFF;
}

}  // namespace engine::sdl
