/*
 * Builds the pieces of a painting scene for tests and moves a finger over them. The make functions
 * create game objects with renderers, colliders and controllers and return the controller, so a
 * test can still change its fields before it runs frames. A brush is made before its bucket,
 * because the bucket is given the brush it works with; a canvas stands alone and gets its own
 * stamp template. Drag takes positions in world units and turns them into pixels for the finger
 * events.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "src/core/movement/swipe_controller.hpp"
#include "src/scenes/painting/paint_brush_controller.hpp"
#include "src/scenes/painting/paint_bucket_controller.hpp"
#include "src/scenes/painting/paintable.hpp"
#include "support/touch_screen_fixture.hpp"

namespace painting_fixture {

// A 1280x720 screen (72 pixels a unit) with a canvas, a bucket and its brush built as the
// painting scene has them; fingers go through the real touch dispatcher.
class PaintingTest : public testing_support::TouchScreenTest {
 protected:
  static std::shared_ptr<engine::Sprite> Solid(engine::Color color, int pixels) {
    auto image = std::make_shared<const engine::Image>(engine::Image::Filled(pixels, pixels, color));
    const float side = static_cast<float>(pixels);
    return engine::Sprite::Create(image, {0, 0, side, side});
  }

  // A white canvas of 8x5 units at the origin; stamps of 0.5 units at BrushSize 1.
  std::shared_ptr<Paintable> MakeCanvas() {
    auto canvas = Make<Paintable>("Canvas");
    auto o = canvas->gameObject();
    o->AddComponent<engine::SpriteRenderer>()->SetSprite(Solid(engine::Color::White(), 10));
    // The sprite is only 10 pixels wide, so the drawn size comes from SetSize; the collider gets
    // the same 8x5, so what is seen and what can be touched end at the same edge.
    o->GetComponent<engine::SpriteRenderer>()->SetSize({8, 5});
    o->AddComponent<engine::BoxCollider2D>()->SetSize({8, 5});
    stampTemplate = engine::GameObject::Create("Stamp");
    stampTemplate->AddComponent<engine::SpriteRenderer>()->SetSprite(Solid(engine::Color::White(), 50));
    stampTemplate->transform()->SetPosition({100, 100, 0});  // out of sight
    canvas->Brush = stampTemplate;
    canvas->BrushSize = 1;
    return canvas;
  }

  std::shared_ptr<PaintBrushController> MakeBrush(bool dynamicBody) {
    auto o = engine::GameObject::Create("Brush");
    // The brush is returned inactive and with a kinematic body whatever dynamicBody says; the flag
    // is only stored in the controller.
    o->SetActive(false);
    o->AddComponent<engine::SpriteRenderer>()->SetSprite(Solid(engine::Color::White(), 40));
    o->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    auto body = o->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetMass(1.0f);
    o->AddComponent<engine::TrailRenderer>();
    o->AddComponent<SwipeController>();
    auto brush = o->AddComponent<PaintBrushController>();
    brush->EnableDynamicRigidBody = dynamicBody;
    brush->OnClickSound = engine::AudioClip::LoadAsset("audio/jump");
    return brush;
  }

  std::shared_ptr<PaintBucketController> MakeBucket(std::vector<engine::Color> colors,
                                                    const std::shared_ptr<PaintBrushController>& brush) {
    auto bucket = Make<PaintBucketController>("Bucket", {-5, -2, 0});
    auto o = bucket->gameObject();
    o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    for (const char* child : {"paint_bucket_colors", "paint_brush_small"})
      engine::GameObject::Create(child, o->transform())->AddComponent<engine::SpriteRenderer>();
    bucket->Colors = std::move(colors);
    bucket->Brush = brush;
    return bucket;
  }

  // One finger down at `from`, moved in `steps` equal steps a frame to `to`, lifted.
  void Drag(engine::Vector3 from, engine::Vector3 to, int steps, int finger = 3) {
    Finger(engine::InputEvent::Kind::FingerDown, Pixels(from), finger);
    // Counting from 1 to steps puts the last move exactly on `to`: from x -3 to 3 in 12 steps the
    // finger goes to -2.5, then -2, and ends at 3. With 0 steps no move is sent and nothing is
    // divided.
    for (int i = 1; i <= steps; ++i)
      Finger(engine::InputEvent::Kind::FingerMove, Pixels(from + (to - from) * (static_cast<float>(i) / steps)),
             finger);
    Finger(engine::InputEvent::Kind::FingerUp, Pixels(to), finger);
  }

  // Each MakeCanvas call replaces it, so it is the template of the latest canvas.
  std::shared_ptr<engine::GameObject> stampTemplate;
};

}  // namespace painting_fixture
