#pragma once
#include <SDL_ttf.h>

#include <map>

#include "engine/render/font.hpp"

namespace engine {

struct Font::Faces {
  const std::vector<unsigned char>* bytes = nullptr;
  std::map<int, TTF_Font*> bySize;
  ~Faces();
  // Null when the file cannot be opened at this size.
  TTF_Font* At(int sizePx);
};

}  // namespace engine
