// The road's hills are one picture laid more than once, side by side and behind each other:
// where one piece begins or ends on screen, the hills' outline against the sky must carry on
// without a step, at the screen shapes of a tablet, a phone and the longest phone. What grows
// on the hills stands on them, never in the air above.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "support/engine_fixture.hpp"
#include "support/screen_shapes.hpp"

namespace {

// One piece of the hills: where it lies and the top of its picture, column by column.
struct Piece {
  float left, right, top, height;
  bool flipped;
  std::vector<int> firstRow;  // of each column, the first row from the top that is not clear
  int rows;

  // The outline's height at `x`, if the piece is there.
  std::optional<float> OutlineAt(float x) const {
    if (x < left || x >= right) return std::nullopt;
    float u = (x - left) / (right - left);
    if (flipped) u = 1 - u;
    const auto column = std::min(static_cast<int>(firstRow.size()) - 1, static_cast<int>(u * firstRow.size()));
    return top - height * static_cast<float>(firstRow[column]) / static_cast<float>(rows);
  }
};

std::optional<float> OutlineAt(const std::vector<Piece>& pieces, float x) {
  std::optional<float> highest;
  for (const Piece& p : pieces)
    if (const auto y = p.OutlineAt(x); y && (!highest || *y > *highest)) highest = y;
  return highest;
}

class VehiclesHillsTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Display::SetSize(engine::DisplayOptions{}.width, engine::DisplayOptions{}.height);
    EngineTest::TearDown();
  }

  // The scene as it first shows at a screen shape.
  void LoadAt(testing_support::ScreenShape shape) {
    engine::Display::SetSize(shape.width, shape.height);
    ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneVehicles"));
    RunFrames(1);
  }

  // Every piece drawing the picture the scene's "Hills" draws.
  static std::vector<Piece> Pieces() {
    const auto hills = engine::GameObject::Find("Hills");
    if (!hills || !hills->GetComponent<engine::SpriteRenderer>()) return {};
    const auto sprite = hills->GetComponent<engine::SpriteRenderer>()->GetSprite();
    std::vector<Piece> pieces;
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
      const auto renderer = o.GetComponent<engine::SpriteRenderer>();
      if (!renderer || !o.ActiveInHierarchy() || renderer->GetSprite() != sprite) return;
      const auto& image = sprite->Texture();
      if (!image) return;
      Piece piece{renderer->Bounds().Min().x,
                  renderer->Bounds().Max().x,
                  renderer->Bounds().Max().y,
                  renderer->Bounds().Size().y,
                  renderer->FlipX(),
                  {},
                  image->Height()};
      for (int x = 0; x < image->Width(); ++x) {
        int y = 0;
        while (y < image->Height() && image->PixelAt(x, y).a < 0.5f) ++y;
        piece.firstRow.push_back(y);
      }
      pieces.push_back(std::move(piece));
    });
    return pieces;
  }
};

TEST_F(VehiclesHillsTest, WherePiecesOfTheHillsBeginOrEndTheOutlineHasNoStep) {
  for (const auto& shape : testing_support::kScreenShapes) {
    SCOPED_TRACE(testing_support::ShapeName(shape));
    ASSERT_NO_FATAL_FAILURE(LoadAt(shape));
    const auto camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float viewLeft = camera->ViewportToWorldPoint({0, 0, 0}).x;
    const float viewRight = camera->ViewportToWorldPoint({1, 1, 0}).x;
    const auto pieces = Pieces();
    ASSERT_GE(pieces.size(), 2u) << "the hills are laid in pieces";
    // The picture's own outline climbs a row or two from column to column; a step is more.
    float row = 0, column = 0;
    for (const Piece& p : pieces) {
      row = std::max(row, p.height / static_cast<float>(p.rows));
      column = std::max(column, (p.right - p.left) / static_cast<float>(p.firstRow.size()));
    }
    for (const Piece& p : pieces)
      for (const float edge : {p.left, p.right}) {
        if (edge <= viewLeft || edge >= viewRight) continue;
        const auto before = OutlineAt(pieces, edge - column), after = OutlineAt(pieces, edge + column / 2);
        ASSERT_TRUE(before && after) << "the hills have a gap at x = " << edge;
        EXPECT_LE(std::abs(*after - *before), 3 * row) << "a step in the hills at x = " << edge;
      }
  }
}

// The lowest row of the picture that is not clear, as a height in the world.
float FootOf(const engine::SpriteRenderer& renderer) {
  const auto& image = renderer.GetSprite()->Texture();
  int lowest = 0;
  for (int x = 0; x < image->Width(); ++x)
    for (int y = image->Height() - 1; y > lowest; --y)
      if (image->PixelAt(x, y).a >= 0.5f) {
        lowest = y;
        break;
      }
  const auto bounds = renderer.Bounds();
  return bounds.Max().y - bounds.Size().y * static_cast<float>(lowest + 1) / static_cast<float>(image->Height());
}

TEST_F(VehiclesHillsTest, WhatGrowsOnTheHillsStandsOnThem) {
  for (const auto& shape : testing_support::kScreenShapes) {
    SCOPED_TRACE(testing_support::ShapeName(shape));
    ASSERT_NO_FATAL_FAILURE(LoadAt(shape));
    const auto pieces = Pieces();
    for (const char* name : {"HillTree", "HillPine", "HillBush", "HillBushRight"}) {
      SCOPED_TRACE(name);
      const auto object = engine::GameObject::Find(name);
      ASSERT_NE(object, nullptr);
      const auto renderer = object->GetComponent<engine::SpriteRenderer>();
      ASSERT_TRUE(renderer && renderer->GetSprite() && renderer->GetSprite()->Texture());
      const auto bounds = renderer->Bounds();
      const auto ground = OutlineAt(pieces, (bounds.Min().x + bounds.Max().x) / 2);
      ASSERT_TRUE(ground) << "no hills under it";
      // A tenth of its height above the outline is still its foot on the slope; more is air.
      EXPECT_LE(FootOf(*renderer), *ground + bounds.Size().y / 10) << "stands in the air above the hills";
    }
  }
}

}  // namespace
