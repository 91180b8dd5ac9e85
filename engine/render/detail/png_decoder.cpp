#include "engine/render/detail/png_decoder.hpp"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/detail/sdl/surface_image.hpp"

namespace engine {
namespace {

// Sides beyond this are refused, as ReadPngSize refuses them: rows stay well inside an int.
constexpr png_uint_32 kMaxSide = 1u << 15;

// One decode's state, kept outside the function that libpng may jump back into, so that
// nothing it holds is left undefined by the jump.
struct Decoding {
  const unsigned char* bytes;
  std::size_t size;
  std::size_t at = 8;  // past the signature, already checked
  const PixelTarget* target;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char error[160] = {};
  bool leftToSdl = false;
  std::array<std::uint32_t, 256> colours{};  // a palette's, in the layout written
  std::vector<png_byte> rows;                // what libpng gives, before it is placed
  std::vector<png_bytep> rowStarts;
  DecodedPicture picture;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto& d = *static_cast<Decoding*>(png_get_io_ptr(png));
  if (count > d.size - d.at) png_error(png, "the file ends early");
  std::memcpy(out, d.bytes + d.at, count);
  d.at += count;
}

[[noreturn]] void KeepError(png_structp png, png_const_charp message) {
  auto& d = *static_cast<Decoding*>(png_get_error_ptr(png));
  std::strncpy(d.error, message, sizeof d.error - 1);
  png_longjmp(png, 1);
}

// What libpng finds odd but reads anyway (an unknown chunk, a bad text CRC) is no reason to
// speak: SDL_image reads the same files the same way.
void IgnoreWarning(png_structp, png_const_charp) {}

// A pixel as the word written: ARGB8888 for a texture, RGBA32's bytes R, G, B, A otherwise.
std::uint32_t Pixel(bool argb, png_byte r, png_byte g, png_byte b, png_byte a) {
  if (argb) return std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
  const png_byte bytes[4] = {r, g, b, a};
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Each index's colour, its alpha from the transparency chunk (opaque beyond it): what SDL_image's
// palette surface, its colour key or its expanded RGBA become once converted. An index beyond
// the palette reads as opaque black, as libpng expands it.
void ReadColours(Decoding& d, bool argb) {
  png_colorp palette = nullptr;
  int count = 0;
  png_get_PLTE(d.png, d.info, &palette, &count);
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  png_color_16p unused = nullptr;
  if (png_get_valid(d.png, d.info, PNG_INFO_tRNS)) png_get_tRNS(d.png, d.info, &alphas, &alphaCount, &unused);
  d.colours.fill(Pixel(argb, 0, 0, 0, 255));
  for (int i = 0; i < count && i < 256; ++i)
    d.colours[i] = Pixel(argb, palette[i].red, palette[i].green, palette[i].blue, i < alphaCount ? alphas[i] : 255);
}

// Asks libpng for one byte an index (palettes) or four bytes RGBA (every other kind); false
// for a kind left to SDL_image.
bool ChooseLayout(Decoding& d, bool& indices) {
  const png_byte colour = png_get_color_type(d.png, d.info);
  const png_byte depth = png_get_bit_depth(d.png, d.info);
  indices = colour == PNG_COLOR_TYPE_PALETTE;
  // SDL_image turns a grey or RGB picture's transparent colour into a colour key of its own.
  if (!indices && png_get_valid(d.png, d.info, PNG_INFO_tRNS)) return false;
  if (indices) {
    if (depth < 8) png_set_packing(d.png);
    return true;
  }
  png_set_strip_16(d.png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(d.png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d.png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
  return true;
}

// Writes one decoded row where the picture goes.
void Place(Decoding& d, const png_byte* row, int y, bool indices, bool intoTarget) {
  const int width = d.picture.width;
  if (intoTarget) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(d.target->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * d.target->pitch);
    if (indices)
      for (int x = 0; x < width; ++x) out[x] = d.colours[row[x]];
    else
      sdl::RgbaRowIntoArgb(row, out, width);
    return;
  }
  if (!indices) {
    d.picture.rgba.insert(d.picture.rgba.end(), row, row + static_cast<std::size_t>(width) * 4);
    return;
  }
  const std::size_t at = d.picture.rgba.size();
  d.picture.rgba.resize(at + static_cast<std::size_t>(width) * 4);
  for (int x = 0; x < width; ++x)
    std::memcpy(&d.picture.rgba[at + 4 * static_cast<std::size_t>(x)], &d.colours[row[x]], 4);
}

// False, with libpng's reason in d.error, when the file is broken. Every object it touches
// lives in `d`, which the jump back from an error leaves as it was.
bool Run(Decoding& d) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_read_fn(d.png, &d, ReadBytes);
  png_set_sig_bytes(d.png, 8);
  png_read_info(d.png, d.info);
  const png_uint_32 width = png_get_image_width(d.png, d.info);
  const png_uint_32 height = png_get_image_height(d.png, d.info);
  if (width > kMaxSide || height > kMaxSide) png_error(d.png, "the picture is too large");
  bool indices = false;
  if (!ChooseLayout(d, indices)) {
    d.leftToSdl = true;
    return true;
  }
  const bool interlaced = png_set_interlace_handling(d.png) > 1;
  png_read_update_info(d.png, d.info);
  d.picture.width = static_cast<int>(width);
  d.picture.height = static_cast<int>(height);
  const std::size_t rowBytes = png_get_rowbytes(d.png, d.info);
  if (rowBytes != std::size_t{width} * (indices ? 1 : 4)) png_error(d.png, "unexpected row layout");
  const bool intoTarget =
      d.target && d.target->pixels && d.target->width == d.picture.width && d.target->height == d.picture.height;
  if (indices) ReadColours(d, intoTarget);
  if (!intoTarget) d.picture.rgba.reserve(std::size_t{width} * height * 4);
  if (interlaced) {
    // Each pass fills in rows of the last: the whole picture is held until the last pass.
    d.rows.resize(rowBytes * height);
    d.rowStarts.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) d.rowStarts[y] = d.rows.data() + y * rowBytes;
    png_read_image(d.png, d.rowStarts.data());
    for (png_uint_32 y = 0; y < height; ++y) Place(d, d.rowStarts[y], static_cast<int>(y), indices, intoTarget);
  } else {
    d.rows.resize(rowBytes);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(d.png, d.rows.data(), nullptr);
      Place(d, d.rows.data(), static_cast<int>(y), indices, intoTarget);
    }
  }
  d.picture.inTarget = intoTarget;
  return true;
}

}  // namespace

std::optional<DecodedPicture> DecodePng(const unsigned char* bytes, std::size_t size, const PixelTarget* target) {
  if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return std::nullopt;
  Decoding d{bytes, size};
  d.target = target;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, KeepError, IgnoreWarning);
  if (d.png) d.info = png_create_info_struct(d.png);
  if (!d.info) {
    png_destroy_read_struct(&d.png, nullptr, nullptr);
    DecodedPicture failed;
    failed.error = "out of memory for the PNG decoder";
    return failed;
  }
  const bool read = Run(d);
  png_destroy_read_struct(&d.png, &d.info, nullptr);
  if (d.leftToSdl) return std::nullopt;
  if (!read) {
    DecodedPicture failed;
    failed.error = std::string("Error reading the PNG file: ") + d.error;
    return failed;
  }
  return std::move(d.picture);
}

}  // namespace engine
