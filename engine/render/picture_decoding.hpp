#pragma once
#include <memory>

namespace engine {
class Sprite;
}

// When the pictures named by scenes and templates are decoded. Loading a picture reads its
// size only. The pictures a scene names are decoded once it is loaded, before its frames;
// one loaded later (a template first used mid-game) is decoded as it is drawn, or right after
// the frame is drawn. A picture that may never show (another language's letters) is left
// until it is first drawn.
namespace engine::PictureDecoding {

// A picture just loaded, to decode with its scene or at the end of this frame's drawing.
void Expect(const std::shared_ptr<Sprite>& sprite);
// Leaves the picture undecoded until it is drawn.
void DeferUntilDrawn(const std::shared_ptr<Sprite>& sprite);
// Decodes the pictures expected and not deferred, side by side on a few threads, and makes
// their textures: once a scene is loaded, and after drawing.
void DecodeExpected();

}  // namespace engine::PictureDecoding
