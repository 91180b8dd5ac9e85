/*
 * Checks sprite renderers from the outside: the order they draw in, the pixels they leave, when a
 * frame is redrawn, which visibility callbacks arrive, what bounds they report and how a JSON
 * scene fills them. The usual path is to make a camera, make sprites through the fixture, change
 * something, run one engine frame and then read the result. Draw order and the count of drawn
 * frames are read through static calls on Renderer and Display, not from an object the test holds.
 * Where pixels or frame counts matter, the display has to be opened before the camera and sprites
 * are used.
 */
#include "engine/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/project.hpp"
#include "engine/core/scene_builder.hpp"
#include "render_fixture.hpp"

namespace {

using engine::Color;
using engine::Renderer;
using engine::SpriteRenderer;

class SpriteRendererTest : public render_test::RenderFixture {};

// Turns renderers into object names so that a whole order is compared in one go and a failure
// prints readable lists. It dereferences each renderer and its game object, so call it while they
// are alive.
std::vector<std::string> Names(const std::vector<Renderer*>& renderers) {
  std::vector<std::string> names;
  for (Renderer* r : renderers) names.push_back(r->gameObject()->Name());
  return names;
}

TEST_F(SpriteRendererTest, DrawsByLayerThenOrderThenDepthThenEnableOrder) {
  MakeCamera({0, 0, -10});
  struct Entry {
    const char* name;
    const char* layer;
    int order;
    float z;
  };
  // Created in scrambled order, so creation order alone can't give the expected result. The two
  // ties share layer, order and depth, which leaves only the order they were enabled in to
  // separate them.
  const Entry entries[] = {
      {"order2", "Default", 2, 0},     {"order1far", "Default", 1, 5},  {"order1near", "Default", 1, -1},
      {"order1tieA", "Default", 1, 0}, {"order1tieB", "Default", 1, 0}, {"negative", "Default", -3, 0},
  };
  for (const auto& e : entries) {
    auto r = MakeSprite(e.name, Color::White(), {0, 0, e.z});
    r->SetSortingLayerName(e.layer);
    r->SetSortingOrder(e.order);
  }
  engine::Engine::RunFrame();
  // The order value outranks depth: -3 comes first and 2 last. Within order 1 the camera at z -10
  // sees z 5 from 15 units away and z -1 from 9, and the farther one is drawn first so that nearer
  // ones cover it.
  EXPECT_EQ(Names(Renderer::DrawOrder()),
            (std::vector<std::string>{"negative", "order1far", "order1tieA", "order1tieB", "order1near", "order2"}));
}

TEST_F(SpriteRendererTest, SortingLayerComesBeforeOrder) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("tapfarm_layers_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the project is loaded from it.
  std::ofstream(root / "project.json") << R"({"sortingLayers": ["Default", "Background", "Front"]})";
  engine::Project::Load(root.string());
  std::filesystem::remove_all(root);
  MakeCamera({0, 0, -10});
  struct Entry {
    const char* name;
    const char* layer;
    int order;
  };
  // The order values run against the layers: "front" has the lowest, -5, and must still be drawn
  // last. The unknown layer name sorts as if it were Default, so its 300 puts it after 200 there
  // but before the 100 in Background.
  const Entry entries[] = {{"front", "Front", -5},
                           {"background", "Background", 100},
                           {"default", "Default", 200},
                           {"unknownLayer", "NoSuchLayer", 300}};
  for (const auto& e : entries) {
    auto r = MakeSprite(e.name, Color::White(), {0, 0, 0});
    r->SetSortingLayerName(e.layer);
    r->SetSortingOrder(e.order);
  }
  engine::Engine::RunFrame();
  EXPECT_EQ(Names(Renderer::DrawOrder()), (std::vector<std::string>{"default", "unknownLayer", "background", "front"}));
}

TEST_F(SpriteRendererTest, HeadlessScreenshotShowsTheSpriteWhereTheCameraPutsIt) {
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 160, .height = 120}));
  auto camera = MakeCamera({0, 0, -10});
  camera->SetBackgroundColor({0, 0, 1, 1});
  // 12 pixels per world unit; the sprites are 1 x 1 units.
  auto red = MakeSprite("red", {1, 0, 0, 1}, {2, 1, 0});
  auto green = MakeSprite("green", {0, 1, 0, 1}, {-3, -2, 0});
  // Doubled, green covers x -4 to -2 and y -3 to -1. The point (-3.9, -2.9) tested below would
  // miss it at its original size.
  green->transform()->SetLocalScale({2, 2, 1});
  const auto shot = Screenshot();
  ASSERT_EQ(shot.Width(), 160);
  ASSERT_EQ(shot.Height(), 120);
  const auto pixel = [&](engine::Vector3 world) { return RgbAt(shot, *camera, world); };
  EXPECT_EQ(pixel({2, 1, 0}), (std::array<int, 3>{255, 0, 0}));
  // Red spans x 1.5 to 2.5 and y 0.5 to 1.5, so this point lies just inside its corner, while x
  // 2.7 lies just outside and shows the blue background.
  EXPECT_EQ(pixel({2.4f, 1.4f, 0}), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(pixel({2.7f, 1, 0}), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(pixel({-3.9f, -2.9f, 0}), (std::array<int, 3>{0, 255, 0}));  // scaled to 2 x 2
  EXPECT_EQ(pixel({0, 0, 0}), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(SpriteRendererTest, HeadlessDrawsOnlyWhenAFrameIsNeeded) {
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 64, .height = 64}));
  MakeCamera({0, 0, -10});
  MakeSprite("s", Color::White(), {0, 0, 0});
  // The frame runs in full here, yet the count stays at zero until a draw is asked for.
  engine::Engine::RunFrame();
  EXPECT_EQ(engine::Display::FramesDrawn(), 0);
  engine::Display::SetDrawNeeded(true);
  engine::Engine::RunFrame();
  EXPECT_EQ(engine::Display::FramesDrawn(), 1);
}

// The zero given to setenv keeps a video driver that the environment already names.
TEST_F(SpriteRendererTest, WindowIsRedrawnOnlyWhenSomethingChanged) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);  // a window without a screen
  if (!engine::Display::Open({.headless = false, .width = 64, .height = 64, .vsync = false}))
    GTEST_SKIP() << "no video driver for a window";
  MakeCamera({0, 0, -10});
  auto sprite = MakeSprite("s", Color::White(), {0, 0, 0});
  struct Step {
    const char* what;
    std::function<void()> change;
    long long drawn;  // frames drawn after it
  };
  // The counts are running totals and each step starts from the state the last one left, so steps
  // can't be reordered or removed without recounting. A quiet step repeats the previous total.
  const Step steps[] = {
      {"first frame", [] {}, 1},
      {"nothing changed", [] {}, 1},
      {"moved",
       [&] {
         sprite->transform()->SetPosition({1, 0, 0});
       },
       2},
      {"still", [] {}, 2},
      {"recoloured",
       [&] {
         sprite->SetColor({1, 0, 0, 1});
       },
       3},
      {"asked for", [] { engine::Display::RequestRedraw(); }, 4},
      {"resized", [] { engine::Display::HandleResize(80, 60); }, 5},
      // A destroy lands at the end of the frame, so the next frame shows it gone.
      {"destroyed", [&] { engine::Destroy(sprite->gameObject()); }, 5},
      {"gone", [] {}, 6},
      {"quiet", [] {}, 6},
  };
  for (const auto& step : steps) {
    step.change();
    engine::Engine::RunFrame();
    EXPECT_EQ(engine::Display::FramesDrawn(), step.drawn) << step.what;
  }
}

// Records the visibility callbacks its object gets.
class VisibilityRecorder : public engine::Component {
 public:
  void OnBecameVisible() override { calls.push_back("visible"); }
  void OnBecameInvisible() override { calls.push_back("invisible"); }
  // Kept in arrival order, so tests can check both how many callbacks came and their sequence.
  std::vector<std::string> calls;
};

TEST_F(SpriteRendererTest, VisibilityCallbacksComeOnlyOnTransitions) {
  auto camera = MakeCamera({0, 0, -10});
  camera->SetPixelRect({0, 0, 100, 100});  // view x and y in [-5, 5]
  auto sprite = MakeSprite("s", Color::White(), {0, 0, 0});
  auto recorder = sprite->gameObject()->AddComponent<VisibilityRecorder>();
  // Each move runs a frame, because the callbacks are expected from the frame and not from setting
  // the position.
  const auto move = [&](float x) {
    sprite->transform()->SetPosition({x, 0, 0});
    engine::Engine::RunFrame();
  };
  move(0);
  move(1);
  EXPECT_TRUE(sprite->IsVisible());
  move(20);
  move(30);
  EXPECT_FALSE(sprite->IsVisible());
  // One unit wide, the sprite spans x 4.9 to 5.9, and the view ends at 5.
  move(5.4f);  // the half-unit edge still overlaps the view
  move(0);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"visible", "invisible", "visible"}));
  // The object stays in the middle of the view, so losing its picture is what makes it invisible.
  sprite->SetSprite(nullptr);
  engine::Engine::RunFrame();
  EXPECT_EQ(recorder->calls.back(), "invisible");
}

TEST_F(SpriteRendererTest, DisabledRenderersAreNotDrawnAndComeBackVisible) {
  MakeCamera({0, 0, -10});
  auto sprite = MakeSprite("s", Color::White(), {0, 0, 0});
  auto recorder = sprite->gameObject()->AddComponent<VisibilityRecorder>();
  engine::Engine::RunFrame();
  sprite->SetEnabled(false);
  engine::Engine::RunFrame();
  EXPECT_TRUE(Renderer::DrawOrder().empty());
  sprite->SetEnabled(true);
  engine::Engine::RunFrame();
  EXPECT_EQ(Names(Renderer::DrawOrder()), (std::vector<std::string>{"s"}));
  // Disabling sends no "invisible", yet enabling again sends a second "visible", so a listener
  // can't rely on the two arriving in pairs.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"visible", "visible"}));
}

TEST_F(SpriteRendererTest, BoundsFollowPivotScaleAndFlip) {
  auto image = std::make_shared<const engine::Image>(engine::Image::Filled(200, 100, Color::White()));
  auto sprite = engine::Sprite::Create(image, {0, 0, 200, 100}, {0.5f, 0}, 100);  // 2 x 1 units, hung from its bottom
  auto renderer = MakeSprite("s", Color::White(), {1, 1, 0});
  renderer->SetSprite(sprite);
  struct Case {
    bool flipY;
    engine::Vector3 scale;
    engine::Vector3 min, max;
  };
  // With the pivot at (1, 1), the plain sprite reaches one unit to each side and one up. Scaled by
  // 2 and 3 it is 4 wide and 3 high, giving x -1 to 3 and y 1 to 4.
  const Case cases[] = {
      {false, {1, 1, 1}, {0, 1, 0}, {2, 2, 0}},
      {true, {1, 1, 1}, {0, 0, 0}, {2, 1, 0}},  // mirrored about the pivot, so it hangs down
      {false, {2, 3, 1}, {-1, 1, 0}, {3, 4, 0}},
  };
  for (const auto& c : cases) {
    // Flip and scale are both set on every pass, so no case inherits them from the one before.
    renderer->SetFlipY(c.flipY);
    renderer->transform()->SetLocalScale(c.scale);
    const auto b = renderer->Bounds();
    EXPECT_NEAR(b.Min().x, c.min.x, 1e-4f);
    EXPECT_NEAR(b.Min().y, c.min.y, 1e-4f);
    EXPECT_NEAR(b.Max().x, c.max.x, 1e-4f);
    EXPECT_NEAR(b.Max().y, c.max.y, 1e-4f);
  }
}

TEST_F(SpriteRendererTest, SceneFileSetsTheFields) {
  // In these nested braces, a list made up of pairs that start with a string becomes a JSON
  // object, and other lists, such as the two numbers of Size, become arrays.
  const nlohmann::json file = {{"objects",
                                {{{"name", "cow"},
                                  {"components",
                                   {{{"type", "SpriteRenderer"},
                                     {"Sprite", "sprites/no_such_picture"},
                                     {"Color", "#FF000080"},
                                     {"FlipX", true},
                                     {"SortingOrder", 7},
                                     {"Size", {2, 3}}}}}}}}};
  const auto built = engine::SceneBuilder::ReadJson(file, "test scene");
  // Stops the test here on a wrong count, since the next line indexes the first object.
  ASSERT_EQ(built.size(), 1u);
  auto renderer = built[0]->GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->GetSprite(), nullptr);  // missing: a warning, and the object goes on
  // The alpha, hex 80 or 128 of 255, must survive the trip into the colour and back to text.
  EXPECT_EQ(renderer->GetColor().ToHtml(), "#FF000080");
  EXPECT_TRUE(renderer->FlipX());
  EXPECT_EQ(renderer->SortingOrder(), 7);
  EXPECT_EQ(renderer->Size(), (engine::Vector2{2, 3}));
}

}  // namespace
