#pragma once
#include <memory>
#include <string>

#include "engine/render/image.hpp"

namespace engine {

// Reads a picture file through SDL_image; null when it is missing or not a picture, with
// the reason in `error`.
std::shared_ptr<const Image> ReadPictureFile(const std::string& path, std::string& error);

}  // namespace engine
