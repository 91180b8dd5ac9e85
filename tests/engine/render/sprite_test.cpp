#include "engine/render/sprite.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/project.hpp"
#include "engine/render/display.hpp"
#include "engine/render/picture_decoding.hpp"
#include "render_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// An asset folder of its own, so that bad files never sit among the game's.
class SpriteTest : public render_test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    _previousRoot = engine::AssetPaths::Root();
    _root = fs::temp_directory_path() / ("tapfarm_sprites_" + std::to_string(::getpid()));
    fs::create_directories(_root / "sprites");
    engine::AssetPaths::SetRoot(_root.string());
    engine::Sprite::ClearAssetCache();
  }
  void TearDown() override {
    engine::Sprite::ClearAssetCache();
    engine::AssetPaths::SetRoot(_previousRoot);
    fs::remove_all(_root);
    RenderFixture::TearDown();
  }
  void Write(const std::string& relative, const std::string& bytes) {
    std::ofstream(_root / relative, std::ios::binary) << bytes;
  }
  void CopyGamePicture(const std::string& from, const std::string& to) {
    fs::copy_file(fs::path(TAPFARM_ASSET_DIR) / from, _root / to);
  }
  std::string AssetFile(const std::string& relative) const { return (_root / relative).string(); }

 private:
  std::string _previousRoot;
  fs::path _root;
};

TEST_F(SpriteTest, MissingOrCorruptPictureIsAWarningNamingTheFile) {
  Write("sprites/broken.png", "\x89PNG\r\n\x1a\n not really");
  for (const std::string name : {"sprites/absent", "sprites/broken"}) {
    logged.clear();
    EXPECT_EQ(engine::Sprite::LoadAsset(name), nullptr) << name;
    ASSERT_EQ(logged.size(), 1u) << name;
    EXPECT_NE(logged[0].find(name + ".png"), std::string::npos) << logged[0];
    // Asked again, it is not reported again.
    EXPECT_EQ(engine::Sprite::LoadAsset(name), nullptr);
    EXPECT_EQ(logged.size(), 1u);
  }
}

// Scenes name far more pictures than they show, so a picture is decoded when first drawn.
// One broken behind a sound header is found only then: one warning naming it, nothing drawn.
TEST_F(SpriteTest, APictureIsDecodedOnFirstUseAndABrokenOneThenWarnsOnce) {
  CopyGamePicture("sprites/animals/cow.png", "sprites/cow.png");
  std::ifstream cow(fs::path(TAPFARM_ASSET_DIR) / "sprites/animals/cow.png", std::ios::binary);
  std::string head(64, '\0');
  cow.read(head.data(), static_cast<std::streamsize>(head.size()));
  Write("sprites/truncated.png", head);

  auto sprite = engine::Sprite::LoadAsset("sprites/cow");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->IsDecoded());
  EXPECT_EQ(sprite->GetRect().width, 512);
  EXPECT_EQ(sprite->GetRect().height, 512);
  ASSERT_NE(sprite->Texture(), nullptr);
  EXPECT_TRUE(sprite->IsDecoded());
  EXPECT_EQ(sprite->Texture()->Width(), 512);

  auto truncated = engine::Sprite::LoadAsset("sprites/truncated");
  ASSERT_NE(truncated, nullptr) << "its header is sound";
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(truncated->Texture(), nullptr);
  EXPECT_EQ(truncated->Texture(), nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("sprites/truncated.png"), std::string::npos) << logged[0];
}

// A loaded picture is decoded once the frame has been drawn, so no later frame that shows it
// waits for it; one that may never show waits until it is drawn.
TEST_F(SpriteTest, LoadedPicturesAreDecodedOnceTheFrameIsDrawnUnlessDeferred) {
  CopyGamePicture("sprites/animals/cow.png", "sprites/shown.png");
  CopyGamePicture("sprites/animals/cow.png", "sprites/deferred.png");
  auto shown = engine::Sprite::LoadAsset("sprites/shown");
  auto deferred = engine::Sprite::LoadAsset("sprites/deferred");
  engine::PictureDecoding::DeferUntilDrawn(deferred);
  engine::Engine::RunFrame();
  EXPECT_TRUE(shown->IsDecoded());
  EXPECT_FALSE(deferred->IsDecoded());
  ASSERT_NE(deferred->Texture(), nullptr);
  EXPECT_TRUE(deferred->IsDecoded());
}

// A scene's pictures decode side by side on a few threads, and on the software renderer straight
// into their textures' order: each must show the very pixels it shows read alone, a broken one
// must warn as it does alone, in the order the scene names them, and the others go on.
TEST_F(SpriteTest, PicturesDecodedTogetherMatchThoseReadAloneAndBrokenOnesWarnInOrder) {
  // RGBA, a palette and plain RGB: the three ways SDL_image hands a PNG over. More of them
  // than the threads may hold decoded at once.
  const std::string kinds[] = {"sprites/animals/cow.png", "sprites/ui/button_close.png", "sprites/sky/sky_day.png"};
  std::vector<std::string> names;
  for (int copy = 0; copy < 10; ++copy)
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
      const std::string name = "sprites/p" + std::to_string(copy) + "_" + std::to_string(kind);
      CopyGamePicture(kinds[kind], name + ".png");
      names.push_back(name);
    }
  std::ifstream cow(fs::path(TAPFARM_ASSET_DIR) / "sprites/animals/cow.png", std::ios::binary);
  std::string head(64, '\0');
  cow.read(head.data(), static_cast<std::streamsize>(head.size()));
  Write("sprites/truncated_a.png", head);
  Write("sprites/truncated_b.png", head);
  names.insert(names.begin() + 7, "sprites/truncated_b");
  names.insert(names.begin() + 3, "sprites/truncated_a");

  for (const bool displayOpen : {false, true}) {
    SCOPED_TRACE(displayOpen ? "software renderer" : "no display");
    engine::Sprite::ClearAssetCache();
    if (displayOpen) {
      ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 320, .height = 180}));
    }
    logged.clear();
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& name : names) sprites.push_back(engine::Sprite::LoadAsset(name));
    engine::PictureDecoding::DecodeExpected();

    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("sprites/truncated_a.png"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("sprites/truncated_b.png"), std::string::npos) << logged[1];
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_NE(sprites[i], nullptr) << names[i];
      EXPECT_TRUE(sprites[i]->IsDecoded() == (names[i].find("truncated") == std::string::npos)) << names[i];
      if (!sprites[i]->IsDecoded()) continue;
      const auto& picture = sprites[i]->Texture();
      // On the software renderer the texture, made with the scene, holds the only copy.
      EXPECT_EQ(picture->HoldsPixels(), !displayOpen) << names[i];
      std::string error;
      const auto alone = engine::ReadPictureFile(AssetFile(names[i] + ".png"), error);
      ASSERT_NE(alone, nullptr) << error;
      EXPECT_EQ(picture->Width(), alone->Width()) << names[i];
      EXPECT_TRUE(picture->Pixels() == alone->Pixels()) << names[i];
    }
    engine::Display::Close();
  }
}

TEST_F(SpriteTest, ReadsPivotAndPixelsPerUnitFromTheSidecar) {
  CopyGamePicture("sprites/animals/cow.png", "sprites/cow.png");
  CopyGamePicture("sprites/animals/cow.png", "sprites/plain.png");
  CopyGamePicture("sprites/animals/cow.png", "sprites/badsettings.png");
  Write("sprites/cow.json", R"({"pivot": [0.5, 0], "pixelsPerUnit": 256})");
  Write("sprites/badsettings.json", R"({"pivot": "middle"})");
  struct Case {
    const char* path;
    engine::Vector2 pivot;
    float pixelsPerUnit;
    bool warned;
  };
  const Case cases[] = {
      {"sprites/cow", {0.5f, 0}, 256, false},
      {"sprites/plain", {0.5f, 0.5f}, 100, false},
      {"sprites/badsettings", {0.5f, 0.5f}, 100, true},
  };
  for (const auto& c : cases) {
    logged.clear();
    auto sprite = engine::Sprite::LoadAsset(c.path);
    ASSERT_NE(sprite, nullptr) << c.path;
    EXPECT_EQ(sprite->Pivot(), c.pivot) << c.path;
    EXPECT_EQ(sprite->PixelsPerUnit(), c.pixelsPerUnit) << c.path;
    EXPECT_EQ(!logged.empty(), c.warned) << c.path;
    EXPECT_EQ(engine::Sprite::LoadAsset(c.path), sprite) << "cached";
  }
  const auto bounds = engine::Sprite::LoadAsset("sprites/cow")->Bounds();
  const float side = 512.0f / 256.0f;
  EXPECT_FLOAT_EQ(bounds.Min().y, 0);
  EXPECT_FLOAT_EQ(bounds.Max().y, side);
  EXPECT_FLOAT_EQ(bounds.Max().x, side / 2);
}

}  // namespace
