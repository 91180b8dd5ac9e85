/*
 * Puts one panel with an image and a button on the fixture's canvas, then counts the redraws that
 * RenderChanges records while frames run.
 */
#include <gtest/gtest.h>

#include "engine/render/render_changes.hpp"
#include "engine/ui/button.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using UiRedrawTest = UiTest;

// A still UI asks for no redraw; each change of what it shows asks for one.
TEST_F(UiRedrawTest, OnlyAChangedPictureAsksForARedraw) {
  auto rect = MakeRect("Panel", canvas, {200, 200});
  auto image = rect->gameObject()->AddComponent<Image>();
  rect->gameObject()->AddComponent<Button>();
  // Two frames let the new panel settle, so its first appearance is not counted below.
  RunFrames(2);

  auto changesOver = [this](int frames) {
    const auto before = RenderChanges::Count();
    RunFrames(frames);
    return RenderChanges::Count() - before;
  };
  EXPECT_EQ(changesOver(30), 0u);

  image->SetColor({1, 0, 0, 1});
  EXPECT_EQ(changesOver(1), 1u);
  rect->SetAnchoredPosition({50, 0});
  EXPECT_EQ(changesOver(1), 1u);
  rect->gameObject()->SetActive(false);
  EXPECT_EQ(changesOver(1), 1u);
  rect->gameObject()->SetActive(true);
  EXPECT_EQ(changesOver(1), 1u);
  // The panel now sits 50 to the right of the centre, hence x = 640 + 50.
  Input::PushEvent({InputEvent::Kind::FingerDown, 1, {690, 360}});
  EXPECT_EQ(changesOver(1), 1u) << "the pressed look";
  EXPECT_EQ(changesOver(10), 0u);
}

}  // namespace
}  // namespace engine::ui
