#include <string>
#include <vector>

#include "engine/ui/grid_layout_group.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using GridLayoutTest = UiTest;

// A 1000 x 500 panel in the middle of a 1280 x 720 screen (canvas scale 1), cells of 200
// with 20 between them, at most 4 a row.
TEST_F(GridLayoutTest, RowsOfAtMostFourCentredAndShrunkToFit) {
  struct Case {
    int children;
    float cell;                    // the size every child gets
    std::vector<Vector2> centres;  // relative to the panel's centre, y upward
  };
  const std::vector<Case> cases{
      {1, 200, {{0, 0}}},
      {2, 200, {{-110, 0}, {110, 0}}},
      {4, 200, {{-330, 0}, {-110, 0}, {110, 0}, {330, 0}}},
      // A fifth starts a second row, centred under the first.
      {5, 200, {{-330, 110}, {-110, 110}, {110, 110}, {330, 110}, {0, -110}}},
      // Three rows of 200 need 640 of the 500: every cell shrinks by 500 / 640.
      {9,
       156.25f,
       {{-257.8f, 171.9f},
        {-85.9f, 171.9f},
        {85.9f, 171.9f},
        {257.8f, 171.9f},
        {-257.8f, 0},
        {-85.9f, 0},
        {85.9f, 0},
        {257.8f, 0},
        {0, -171.9f}}},
  };
  for (const auto& c : cases) {
    auto panel = MakeRect("Scenes", canvas, {1000, 500});
    auto grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 200});
    grid->SetSpacing(20);
    std::vector<std::shared_ptr<RectTransform>> children;
    for (int i = 0; i < c.children; ++i)
      children.push_back(MakeRect("B" + std::to_string(i), panel->gameObject(), {50, 50}));
    auto hidden = MakeRect("Hidden", panel->gameObject(), {50, 50});
    hidden->gameObject()->SetActive(false);
    RunFrames(1);
    const std::string label = std::to_string(c.children) + " children";
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Rect r = children[i]->ScreenRect();
      EXPECT_NEAR(r.width, c.cell, 0.5f) << label << " child " << i;
      EXPECT_NEAR(r.Center().x - 640, c.centres[i].x, 0.5f) << label << " child " << i;
      EXPECT_NEAR(r.Center().y - 360, c.centres[i].y, 0.5f) << label << " child " << i;
    }
    Destroy(panel->gameObject());
    RunFrames(1);
  }
}

}  // namespace
}  // namespace engine::ui
