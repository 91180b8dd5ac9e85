/*
 * Runs particle systems on a fixed step of 0.01 s and checks how many particles exist, how they
 * move and fade, and what their renderer sends to be drawn. Make() builds an object with a system
 * and a renderer from scene JSON, RunFrames() advances time, and Draw() into a RecordingContext
 * shows the calls without a real renderer. Counts follow from frames times step, with a tolerance
 * of one where emission by rate may fall on either side of a frame. The later tests deal with the
 * visible part of a picture and with when its pixels are read to find it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/particles/detail/visible_area.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/particles/particle_system_renderer.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_path.hpp"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

// 0.01 s frames; the systems are read from scene text as a designer writes them.
class ParticleTest : public testing_support::EngineTest {
 protected:
  ParticleTest() : EngineTest(0.01f) {}

  // The fields are spliced in behind the "type" entry, so they must be a comma-separated list of
  // JSON members with no comma at either end. Fields left out keep their defaults, which is why
  // each test names those its numbers depend on.
  std::shared_ptr<ParticleSystem> Make(const std::string& fields) {
    const auto j = nlohmann::json::parse(R"({"name": "Fx", "components": [{"type": "ParticleSystem", )" + fields +
                                         R"(}, {"type": "ParticleSystemRenderer"}]})");
    auto object = engine::Instantiate(engine::SceneBuilder::ReadJson(j, "fx.json").front());
    return object->GetComponent<ParticleSystem>();
  }
};

TEST_F(ParticleTest, BurstsEmitTheirCountOncePerCycle) {
  auto fx = Make(
      R"("Duration": 1, "EmissionRate": 0, "StartLifetime": 0.5, "Bursts": [{"Time": 0, "Count": 12}, {"Time": 0.3, "Count": 3}])");
  // The first frame already fires the burst at time 0. The burst at 0.3 s has come by frame 31,
  // giving 12 + 3.
  RunFrames(1);
  EXPECT_EQ(fx->Particles().size(), 12u);
  RunFrames(30);
  EXPECT_EQ(fx->Particles().size(), 15u);
  RunFrames(30);  // the first burst's particles have died at 0.5 s
  EXPECT_EQ(fx->Particles().size(), 3u);
  // At frame 101 the time is just past the 1 s duration: the burst of 12 has fired again, and the
  // three from 0.3 s died at about 0.8 s.
  RunFrames(40);  // next cycle
  EXPECT_EQ(fx->Particles().size(), 12u);
}

TEST_F(ParticleTest, RateEmitsPerSecondAndParticlesDieAtTheirLifetime) {
  auto fx = Make(R"("EmissionRate": 20, "StartLifetime": 1)");
  EXPECT_FLOAT_EQ(fx->StartLifetime(), 1.0f);
  // About 0.5 s at 20 a second gives 10, and none is old enough to die yet.
  RunFrames(51);
  EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 10, 1);
  RunFrames(150);  // steady state: a lifetime's worth
  EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 20, 1);
  // A particle that reaches its lifetime is removed in that same frame, so none is seen at exactly
  // 1 s.
  for (const auto& p : fx->Particles()) EXPECT_LT(p.age, 1.0f);
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndClearRemovesThem) {
  auto fx = Make(R"("EmissionRate": 100, "StartLifetime": 0.5)");
  // 0.8 s is longer than the lifetime, so births and deaths balance at about 100 * 0.5 = 50
  // particles of mixed ages.
  RunFrames(80);
  const auto out = fx->Particles().size();
  ASSERT_GT(out, 0u);
  fx->Stop();
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_TRUE(fx->IsAlive());
  RunFrames(10);
  EXPECT_GT(fx->Particles().size(), 0u);
  EXPECT_LT(fx->Particles().size(), out);  // none new, the old ones dying
  // Together with the ten frames before, 0.6 s have passed since Stop, more than the 0.5 s the
  // youngest particle could live.
  RunFrames(50);
  EXPECT_TRUE(fx->Particles().empty());
  EXPECT_FALSE(fx->IsAlive());

  fx->Play();
  RunFrames(10);
  ASSERT_FALSE(fx->Particles().empty());
  fx->Clear();
  EXPECT_TRUE(fx->Particles().empty());
  // Clear removes the particles but does not stop the system, unlike Stop, which does the reverse.
  EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(ParticleTest, PauseFreezesEverything) {
  auto fx = Make(R"("EmissionRate": 50, "StartSpeed": 1)");
  RunFrames(20);
  fx->Pause();
  const auto before = fx->Particles();
  // At speed 1 a particle that kept moving would travel 0.2 units in these frames, far more than
  // an exact comparison lets pass.
  RunFrames(20);
  ASSERT_EQ(fx->Particles().size(), before.size());
  EXPECT_EQ(fx->Particles().front().position, before.front().position);
  fx->Play();
  // Only the 20 frames before the pause count: 0.2 s, where a clock running through the pause
  // would show 0.4.
  EXPECT_NEAR(fx->Time(), 0.2f, 1e-4f);  // goes on where it was
}

TEST_F(ParticleTest, ANonLoopingSystemStopsAtTheEndOfItsDuration) {
  auto fx = Make(R"("Duration": 0.2, "Looping": false, "EmissionRate": 100, "StartLifetime": 1)");
  // Emission ends after 0.2 s with about 100 * 0.2 = 20 particles. They live for 1 s, so at 0.3 s
  // all of them remain and the system is alive though no longer playing.
  RunFrames(30);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 20, 1);
  EXPECT_TRUE(fx->IsAlive());
}

TEST_F(ParticleTest, PlayOnAwakeOffWaitsForPlayAndMaxParticlesCaps) {
  auto fx = Make(R"("PlayOnAwake": false, "MaxParticles": 5, "Bursts": [{"Time": 0, "Count": 50}])");
  RunFrames(5);
  EXPECT_TRUE(fx->Particles().empty());
  // The system's time starts with Play, so the burst at time 0 still fires after five idle frames.
  // Of its 50 particles, five fit under the cap.
  fx->Play();
  RunFrames(1);
  EXPECT_EQ(fx->Particles().size(), 5u);
}

TEST_F(ParticleTest, WorldParticlesStayWhereTheyWereBornLocalOnesFollowTheEmitter) {
  for (const char* space : {"World", "Local"}) {
    SCOPED_TRACE(space);
    auto fx =
        Make(std::string(
                 R"("EmissionRate": 0, "StartSpeed": 0, "Bursts": [{"Time": 0, "Count": 1}], "SimulationSpace": ")") +
             space + "\"");
    RunFrames(1);
    ASSERT_EQ(fx->Particles().size(), 1u);
    // The renderer's bounds give the place in the world for both spaces, so one measurement serves
    // both cases. With a single particle of speed 0 their centre moves only if the particle is
    // carried along.
    const auto bornAt = fx->GetComponent<engine::ParticleSystemRenderer>()->Bounds().center;
    fx->transform()->SetPosition({4, 0, 0});
    RunFrames(1);
    const auto nowAt = fx->GetComponent<engine::ParticleSystemRenderer>()->Bounds().center;
    EXPECT_NEAR(nowAt.x - bornAt.x, std::string(space) == "World" ? 0.0f : 4.0f, 1e-4f);
  }
}

TEST_F(ParticleTest, GravityAndColourOverLifetime) {
  auto fx =
      Make(R"("EmissionRate": 0, "StartSpeed": 0, "GravityModifier": 1, "StartLifetime": 1, "StartColor": "#FF0000",
                    "ColorOverLifetime": {"Start": "#FFFFFF", "End": "#00000000"}, "Bursts": [{"Time": 0, "Count": 1}])");
  // The particle is about 0.5 s old, half its life. Gravity has brought it to roughly -9.81 * 0.5
  // = -4.9, and the colour over lifetime stands halfway between opaque white and clear black, at
  // 0.5 in each channel. Multiplied by the red start colour this gives red 0.5, green 0 and alpha
  // 0.5.
  RunFrames(51);
  ASSERT_EQ(fx->Particles().size(), 1u);
  const auto& p = fx->Particles().front();
  EXPECT_LT(p.velocity.y, -4.5f);
  EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
  EXPECT_EQ(p.color.g, 0.0f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

// Stands in for a renderer and notes what it is given. Calls and triangles add up over a whole
// Draw, while blend, texture and vertices are those of the last call, so tests that read vertices
// draw a single particle.
struct RecordingContext : engine::DrawContext {
  int calls = 0;
  int triangles = 0;
  engine::BlendMode blend = engine::BlendMode::Alpha;
  std::shared_ptr<const engine::Image> texture;
  std::vector<engine::Vertex> vertices;
  void AddTriangles(const std::shared_ptr<const engine::Image>& t, engine::BlendMode b,
                    std::span<const engine::Vertex> v, std::span<const int> indices) override {
    ++calls;
    triangles += static_cast<int>(indices.size() / 3);
    blend = b;
    texture = t;
    // The span only views the caller's vertices, so they are copied to be looked at after Draw has
    // returned.
    vertices.assign(v.begin(), v.end());
  }
};

// One quad a call: the software renderer copies a lone rectangle far faster than it fills a
// batch of triangles.
TEST_F(ParticleTest, RendererSendsEachParticleAsTwoTrianglesOfItsOwnWithTheMaterialsBlend) {
  auto fx = Make(R"("EmissionRate": 0, "Bursts": [{"Time": 0, "Count": 7}])");
  auto renderer = fx->GetComponent<engine::ParticleSystemRenderer>();
  renderer->SetMaterial(engine::Material::Create("Particles/Additive"));
  RunFrames(1);
  RecordingContext context;
  renderer->Draw(context);
  EXPECT_EQ(context.calls, 7);
  EXPECT_EQ(context.triangles, 14);
  EXPECT_EQ(context.blend, engine::BlendMode::Additive);
  fx->Clear();
  EXPECT_FALSE(renderer->HasContent());
}

// Swapping the material swaps the picture: bubbles by day, stars by night.
TEST_F(ParticleTest, AMaterialsOwnPictureTakesThePlaceOfTheRenderersSprite) {
  auto fx = Make(R"("EmissionRate": 0, "Bursts": [{"Time": 0, "Count": 3}])");
  auto renderer = fx->GetComponent<engine::ParticleSystemRenderer>();
  const auto own = engine::Sprite::LoadAsset("sprites/toys/bubbles");
  const auto star = engine::Sprite::LoadAsset("sprites/sky/star");
  // The test stops here if a picture did not load, as the loop below goes through the pointers.
  ASSERT_TRUE(own && star);
  renderer->SetSprite(own);
  auto material = engine::Material::Create("Particles/Alpha Blended");
  renderer->SetMaterial(material);
  RunFrames(1);
  const struct {
    std::shared_ptr<engine::Sprite> materialPicture;
    std::shared_ptr<engine::Sprite> shown;
  } cases[] = {{nullptr, own}, {star, star}};
  // Without a picture in the material the renderer's sprite is used; with one, the material wins.
  // No frame runs between the cases, so the change takes effect at the next Draw.
  for (const auto& c : cases) {
    material->SetMainTexture(c.materialPicture);
    RecordingContext context;
    renderer->Draw(context);
    EXPECT_EQ(context.texture, c.shown->Texture());
  }
}

// A picture drawn as particles is sent only where it is not clear: the square shrinks to the
// picture's visible part with the texture coordinates to match, so what shows stays put.
TEST_F(ParticleTest, AParticleIsSentOnlyOverTheVisiblePartOfItsPicture) {
  auto fx = Make(R"("EmissionRate": 0, "Bursts": [{"Time": 0, "Count": 1}], "StartSpeed": 0, "StartSize": 2,
                    "Shape": {"Type": "Box", "Size": [0, 0, 0]}, "SimulationSpace": "World")");
  auto renderer = fx->GetComponent<engine::ParticleSystemRenderer>();
  // 8x4 pixels, clear but for columns 2-5 of rows 1-2 (from the top).
  std::vector<std::uint8_t> rgba(8 * 4 * 4, 0);
  // The fourth byte of each pixel is its alpha. For column 2 of row 1 that is (1 * 8 + 2) * 4 + 3
  // = 43.
  for (int y = 1; y <= 2; ++y)
    for (int x = 2; x <= 5; ++x) rgba[(y * 8 + x) * 4 + 3] = 255;
  const auto image = std::make_shared<const engine::Image>(8, 4, rgba);
  struct Case {
    const char* what;
    engine::Rect rect;
    engine::Vector2 bottomLeft, topRight;  // of the quad, around the particle at the origin
    engine::Vector2 uvBottomLeft, uvTopRight;
  };
  // Size 2 makes a square from -1 to 1 whatever the picture's shape. In the whole picture, columns
  // 2-5 span 2/8 to 6/8, so x runs from -0.5 to 0.5. The right half starts at column 4, so its
  // visible columns 4-5 are the left half of the square, -1 to 0, while the texture coordinates
  // still refer to the full image: 4/8 to 6/8. The v coordinate grows downwards, so the bottom has
  // the larger value.
  const Case cases[] = {
      {"the whole picture", {0, 0, 8, 4}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.25f}},
      {"its right half", {4, 0, 4, 4}, {-1, -0.5f}, {0, 0.5f}, {0.5f, 0.75f}, {0.75f, 0.25f}},
  };
  RunFrames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->SetSprite(engine::Sprite::Create(image, c.rect));
    RecordingContext context;
    renderer->Draw(context);
    // One quad has four corners; index 0 is the bottom left and index 2 the corner opposite, which
    // together fix the rectangle.
    ASSERT_EQ(context.vertices.size(), 4u);
    const auto& bl = context.vertices[0];
    const auto& tr = context.vertices[2];
    EXPECT_NEAR(bl.position.x, c.bottomLeft.x, 1e-4f);
    EXPECT_NEAR(bl.position.y, c.bottomLeft.y, 1e-4f);
    EXPECT_NEAR(tr.position.x, c.topRight.x, 1e-4f);
    EXPECT_NEAR(tr.position.y, c.topRight.y, 1e-4f);
    EXPECT_NEAR(bl.uv.x, c.uvBottomLeft.x, 1e-4f);
    EXPECT_NEAR(bl.uv.y, c.uvBottomLeft.y, 1e-4f);
    EXPECT_NEAR(tr.uv.x, c.uvTopRight.x, 1e-4f);
    EXPECT_NEAR(tr.uv.y, c.uvTopRight.y, 1e-4f);
  }
}

// Reading a picture back from the renderer to measure it costs more than a frame: pictures
// named in files are measured ahead, all that are decoded as a scene loads, later ones one a
// frame, so no burst waits for it.
TEST_F(ParticleTest, PicturesToBeShownAreMeasuredAheadNotAtTheirFirstBurst) {
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
  int readBacks = 0;
  // Each call makes a new picture whose pixels can be had only through the callback, so the
  // counter shows every time one is read.
  const auto heldByTheRenderer = [&] {
    return engine::Sprite::Create(std::make_shared<const engine::Image>(engine::Image::HeldElsewhere(4, 4,
                                                                                                     [&] {
                                                                                                       ++readBacks;
                                                                                                       return rgba;
                                                                                                     })),
                                  {0, 0, 4, 4});
  };
  const auto star = heldByTheRenderer();
  const auto drop = heldByTheRenderer();
  const auto note = heldByTheRenderer();
  const auto cloud = heldByTheRenderer();
  engine::MeasureAhead(star);
  engine::MeasureAhead(drop);
  engine::MeasureAhead(star);
  // One picture is measured per frame: star, then drop. Star was asked for twice but is read once,
  // so the third frame adds nothing.
  const int readBacksAfterFrame[] = {1, 2, 2};
  for (const int expected : readBacksAfterFrame) {
    RunFrames(1);
    EXPECT_EQ(readBacks, expected);
  }

  const auto assets = testing_support::UniqueTempPath("particle_assets");
  std::filesystem::create_directories(assets / "scenes");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the scene loads.
  std::ofstream(assets / "scenes" / "Empty.json") << R"({"objects": []})";
  const std::string root = engine::AssetPaths::Root();
  engine::AssetPaths::SetRoot(assets.string());
  engine::MeasureAhead(note);
  engine::MeasureAhead(cloud);
  // The only owner is the temporary passed in, and asking for a measurement does not keep the
  // picture alive.
  engine::MeasureAhead(heldByTheRenderer());  // gone before it is measured
  // An EXPECT lets the test go on after a failure, so the lines below still restore the asset
  // root, which is shared, and remove the directory.
  EXPECT_TRUE(engine::SceneManager::LoadScene("Empty"));
  engine::AssetPaths::SetRoot(root);
  std::filesystem::remove_all(assets);
  // Loading the scene measured note and cloud together, 2 + 2, without a frame between them. The
  // picture already gone would have made it five.
  EXPECT_EQ(readBacks, 4);

  auto fx = Make(R"("EmissionRate": 0, "Bursts": [{"Time": 0, "Count": 2}])");
  auto renderer = fx->GetComponent<engine::ParticleSystemRenderer>();
  renderer->SetSprite(star);
  RunFrames(1);
  RecordingContext context;
  renderer->Draw(context);
  EXPECT_EQ(context.calls, 2);
  // Star was measured in the first frames, so drawing both its particles reads nothing more.
  EXPECT_EQ(readBacks, 4);
}

TEST_F(ParticleTest, NothingIsSentForAClearPictureOrParticlesFadedOut) {
  // The start colour has alpha 0: the particles exist and have a picture, but nothing of them
  // would show.
  auto fx = Make(R"("EmissionRate": 0, "Bursts": [{"Time": 0, "Count": 3}], "StartColor": "#FFFFFF00")");
  auto renderer = fx->GetComponent<engine::ParticleSystemRenderer>();
  RunFrames(1);
  RecordingContext faded;
  renderer->Draw(faded);
  EXPECT_EQ(faded.triangles, 0);

  // The reverse case: the particles keep their default colour, and the picture has no visible
  // pixel, so no rectangle is left to send.
  auto shown = Make(R"("EmissionRate": 0, "Bursts": [{"Time": 0, "Count": 3}])");
  auto clearPicture = shown->GetComponent<engine::ParticleSystemRenderer>();
  clearPicture->SetSprite(engine::Sprite::Create(
      std::make_shared<const engine::Image>(engine::Image::Filled(4, 4, engine::Color::Clear())), {0, 0, 4, 4}));
  RunFrames(1);
  RecordingContext clear;
  clearPicture->Draw(clear);
  EXPECT_EQ(clear.triangles, 0);
}

}  // namespace
