#pragma once
#include <memory>

namespace engine {
class Sprite;
}

// When the pictures named by scenes and templates are decoded. Loading a picture reads its
// size only; every picture loaded is then decoded before the next frame is drawn, so no frame
// a child sees waits for a decode when something new comes into view. A picture that may never
// show (another language's letters) is left undecoded until it is first drawn.
namespace engine::PictureDecoding {

// A picture just loaded, to decode before the next frame.
void Expect(const std::shared_ptr<Sprite>& sprite);
// Leaves the picture undecoded until it is drawn.
void DeferUntilDrawn(const std::shared_ptr<Sprite>& sprite);
// Decodes the pictures expected and not deferred; the draw phase calls it before drawing.
void DecodeExpected();

}  // namespace engine::PictureDecoding
