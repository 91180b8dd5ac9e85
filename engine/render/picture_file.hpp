#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render/image.hpp"

namespace engine {

// Reads a picture file through SDL_image; null when it is missing or not a picture, with
// the reason in `error`.
std::shared_ptr<const Image> ReadPictureFile(const std::string& path, std::string& error);

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The size a PNG file's header gives, without decoding it; nothing for any other file, or
// one too short to hold a header.
std::optional<PictureSize> ReadPngSize(const std::string& path);

}  // namespace engine
