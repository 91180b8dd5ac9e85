// The balloon game names the letters of every alphabet, but a child plays in one language:
// only that alphabet's letter pictures may take memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/scenes/balloons/letters_resolver.hpp"
#include "support/engine_fixture.hpp"

namespace {

class BalloonLettersMemoryTest : public testing_support::EngineTest {
 protected:
  // The language is a static that would carry over into the next test, so it is reset here. The
  // display is closed before the base fixture tears down.
  void TearDown() override {
    GlobalSettings::CurrentLanguage.reset();
    engine::Display::Close();
    EngineTest::TearDown();
  }
};

// Null entries count as not decoded, which matters because a renderer's sprite is collected
// without checking that it has one.
int Decoded(const std::vector<std::shared_ptr<engine::Sprite>>& letters) {
  int decoded = 0;
  for (const auto& letter : letters) decoded += letter && letter->IsDecoded() ? 1 : 0;
  return decoded;
}

TEST_F(BalloonLettersMemoryTest, OnlyTheChosenLanguagesLettersAreDecoded) {
  // Chosen before the scene loads, so the scene starts in Russian.
  GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 1280, .height = 720}));
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneBalloons"));
  // 60 * 60 is 3600 frames, long enough for many balloons to pass.
  RunFrames(60 * 60);  // a minute of balloons floating up
  std::shared_ptr<LettersResolver> resolver;
  std::vector<std::shared_ptr<engine::Sprite>> shown;
  engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
    if (!resolver) resolver = o.GetComponent<LettersResolver>();
    if (const auto picture = o.GetComponent<engine::SpriteRenderer>()) shown.push_back(picture->GetSprite());
  });
  ASSERT_NE(resolver, nullptr);
  // Without this check the zeros below would also hold in a run that drew nothing at all.
  EXPECT_GT(Decoded(shown), 0) << "the scene is drawn";
  EXPECT_EQ(Decoded(resolver->Normal), 0);
  EXPECT_EQ(Decoded(resolver->Hindi), 0);
  EXPECT_EQ(Decoded(resolver->Arabic), 0);
}

}  // namespace
