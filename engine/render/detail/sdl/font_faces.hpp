#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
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
