#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/particles/particle_system_renderer.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

// 0.01 s frames; the systems are read from scene text as a designer writes them.
class ParticleTest : public testing_support::EngineTest {
 protected:
  ParticleTest() : EngineTest(0.01f) {}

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
  RunFrames(1);
  EXPECT_EQ(fx->Particles().size(), 12u);
  RunFrames(30);
  EXPECT_EQ(fx->Particles().size(), 15u);
  RunFrames(30);  // the first burst's particles have died at 0.5 s
  EXPECT_EQ(fx->Particles().size(), 3u);
  RunFrames(40);  // next cycle
  EXPECT_EQ(fx->Particles().size(), 12u);
}

TEST_F(ParticleTest, RateEmitsPerSecondAndParticlesDieAtTheirLifetime) {
  auto fx = Make(R"("EmissionRate": 20, "StartLifetime": 1)");
  EXPECT_FLOAT_EQ(fx->StartLifetime(), 1.0f);
  RunFrames(51);
  EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 10, 1);
  RunFrames(150);  // steady state: a lifetime's worth
  EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 20, 1);
  for (const auto& p : fx->Particles()) EXPECT_LT(p.age, 1.0f);
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndClearRemovesThem) {
  auto fx = Make(R"("EmissionRate": 100, "StartLifetime": 0.5)");
  RunFrames(80);
  const auto out = fx->Particles().size();
  ASSERT_GT(out, 0u);
  fx->Stop();
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_TRUE(fx->IsAlive());
  RunFrames(10);
  EXPECT_GT(fx->Particles().size(), 0u);
  EXPECT_LT(fx->Particles().size(), out);  // none new, the old ones dying
  RunFrames(50);
  EXPECT_TRUE(fx->Particles().empty());
  EXPECT_FALSE(fx->IsAlive());

  fx->Play();
  RunFrames(10);
  ASSERT_FALSE(fx->Particles().empty());
  fx->Clear();
  EXPECT_TRUE(fx->Particles().empty());
  EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(ParticleTest, PauseFreezesEverything) {
  auto fx = Make(R"("EmissionRate": 50, "StartSpeed": 1)");
  RunFrames(20);
  fx->Pause();
  const auto before = fx->Particles();
  RunFrames(20);
  ASSERT_EQ(fx->Particles().size(), before.size());
  EXPECT_EQ(fx->Particles().front().position, before.front().position);
  fx->Play();
  EXPECT_NEAR(fx->Time(), 0.2f, 1e-4f);  // goes on where it was
}

TEST_F(ParticleTest, ANonLoopingSystemStopsAtTheEndOfItsDuration) {
  auto fx = Make(R"("Duration": 0.2, "Looping": false, "EmissionRate": 100, "StartLifetime": 1)");
  RunFrames(30);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 20, 1);
  EXPECT_TRUE(fx->IsAlive());
}

TEST_F(ParticleTest, PlayOnAwakeOffWaitsForPlayAndMaxParticlesCaps) {
  auto fx = Make(R"("PlayOnAwake": false, "MaxParticles": 5, "Bursts": [{"Time": 0, "Count": 50}])");
  RunFrames(5);
  EXPECT_TRUE(fx->Particles().empty());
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
  RunFrames(51);
  ASSERT_EQ(fx->Particles().size(), 1u);
  const auto& p = fx->Particles().front();
  EXPECT_LT(p.velocity.y, -4.5f);
  EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
  EXPECT_EQ(p.color.g, 0.0f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

struct RecordingContext : engine::DrawContext {
  int triangles = 0;
  engine::BlendMode blend = engine::BlendMode::Alpha;
  std::shared_ptr<const engine::Image> texture;
  void AddTriangles(const std::shared_ptr<const engine::Image>& t, engine::BlendMode b, std::span<const engine::Vertex>,
                    std::span<const int> indices) override {
    triangles += static_cast<int>(indices.size() / 3);
    blend = b;
    texture = t;
  }
};

TEST_F(ParticleTest, RendererDrawsTwoTrianglesAParticleWithTheMaterialsBlend) {
  auto fx = Make(R"("EmissionRate": 0, "Bursts": [{"Time": 0, "Count": 7}])");
  auto renderer = fx->GetComponent<engine::ParticleSystemRenderer>();
  renderer->SetMaterial(engine::Material::Create("Particles/Additive"));
  RunFrames(1);
  RecordingContext context;
  renderer->Draw(context);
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
  ASSERT_TRUE(own && star);
  renderer->SetSprite(own);
  auto material = engine::Material::Create("Particles/Alpha Blended");
  renderer->SetMaterial(material);
  RunFrames(1);
  const struct {
    std::shared_ptr<engine::Sprite> materialPicture;
    std::shared_ptr<engine::Sprite> shown;
  } cases[] = {{nullptr, own}, {star, star}};
  for (const auto& c : cases) {
    material->SetMainTexture(c.materialPicture);
    RecordingContext context;
    renderer->Draw(context);
    EXPECT_EQ(context.texture, c.shown->Texture());
  }
}

}  // namespace
