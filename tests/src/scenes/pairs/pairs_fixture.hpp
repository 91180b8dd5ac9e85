/*
 * Sets up a complete pair game that tests can tap and inspect. SetUp makes the screen and the
 * camera, Pictures makes the templates and their scene data, and MakeGame puts containers,
 * placeholders, sound and hooks together before it switches the game on. The static helpers then
 * read the running game: which container holds which picture, where the partner is and what colour
 * a container has. The hooks fill the vectors at the end of the class, which tests compare with
 * the pictures on show.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/pairs/selector_controller.hpp"
#include "support/tap_fixture.hpp"

namespace pairs_fixture {

// A pair game on a 1280x720 screen with a camera of size 5 (10 units high, 17.78 wide): three
// containers of a light blue, resting at y -2; the big picture stands on (-5, 0), its partner
// beside it on (-2, 0). Pictures are 1x2 boxes whose pivot is their middle; the hooks record
// what they are given.
class PairsTest : public testing_support::TapTest {
 protected:
  static constexpr float kScreenHeight = 10;
  static constexpr float kScreenWidth = 10 * 1280.0f / 720.0f;
  // At rest red minus blue is 0.6 - 1.0 = -0.4, so a clearly positive difference shows a red
  // flash.
  static constexpr engine::Color kContainerColor{0.6f, 0.8f, 1.0f, 1.0f};

  void SetUp() override {
    TapTest::SetUp();
    engine::Input::SetScreenSize(1280, 720);
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
  }

  // Pictures named "<pair><n>", `members` of each pair, in list order pair by pair.
  std::vector<SelectableObject> Pictures(const std::vector<std::string>& pairs, int members = 2,
                                         const std::function<void(engine::GameObject&)>& dress = nullptr) {
    std::vector<SelectableObject> out;
    for (const auto& pair : pairs)
      for (int n = 0; n < members; ++n) {
        auto t = engine::GameObject::Create(pair + std::to_string(n));
        t->SetActive(false);
        // The template's 0.8 differs from the 0.5 and 1.5 given below, so a picture at one of
        // those scales has been scaled by the game and not just copied.
        t->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        t->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
        // Runs before the template is stored, so whatever it adds is there when the game makes its
        // pictures.
        if (dress) dress(*t);
        templates.push_back(t);
        SelectableObject o;
        o.GameObj = t;
        o.PairName = pair;
        o.LocalScale = 0.5f;
        o.Center = {0, 0.2f};
        o.LocalScaleWhenBig = 1.5f;
        // On (-5, 0) the big picture ends at x -4.5 with its lower edge at 0.25: the box is 2 *
        // 1.5 = 3 high, so its middle lies at 1.75.
        o.BigObjectAdjust = {0.5f, 0.25f};
        o.SmallObjectAdjust = {0.3f, 0};
        out.push_back(o);
      }
    return out;
  }

  // With `beforeController`, called on the game object before the controller is added (the
  // customizer goes there); the recording hooks are set only without it.
  std::shared_ptr<SelectorController> MakeGame(
      std::vector<SelectableObject> objects, int containers = 3,
      const std::function<void(engine::GameObject&)>& beforeController = nullptr) {
    auto game = engine::GameObject::Create("Game");
    // Inactive until everything is set, because the controller needs its containers, pictures and
    // hooks as soon as it starts.
    game->SetActive(false);
    if (beforeController) beforeController(*game);
    auto selector = game->AddComponent<SelectorController>();
    for (int i = 0; i < containers; ++i) {
      auto c = engine::GameObject::Create("Container" + std::to_string(i));
      c->transform()->SetPosition({0, -2, 0});
      c->AddComponent<engine::SpriteRenderer>()->SetColor(kContainerColor);
      c->AddComponent<engine::BoxCollider2D>()->SetSize({3, 3});
      selector->Containers.emplace_back(c);
    }
    for (auto [name, x] : {std::pair{"First", -5.0f}, std::pair{"Second", -2.0f}}) {
      auto p = engine::GameObject::Create(std::string(name) + "Placeholder");
      p->transform()->SetPosition({x, 0, 0});
      (std::string(name) == "First" ? selector->FirstPlaceholder : selector->SecondPlaceholder) = p;
    }
    selector->SoundOnSuccess = engine::AudioClip::LoadAsset("audio/match");
    selector->Objects = std::move(objects);
    // On this way out firstObjects stays as it was and the recording vectors get no entries from
    // this game.
    if (beforeController) {
      game->SetActive(true);
      return selector;
    }
    selector->AfterFirstInitialization = [this](std::vector<SelectableObject>& all) {
      firstObjects = static_cast<int>(all.size());
      return engine::CompletedTask();
    };
    selector->FailClicked = [this](SelectorController::GameObjectPtr obj) {
      failed.push_back(obj);
      return engine::CompletedTask();
    };
    // The inner lambda refers to the member vector itself, not to the parameter, so it stays valid
    // after record returns; it must not be called once the fixture is gone.
    const auto record = [](std::vector<Pair>& into) {
      return [&into](SelectorController::GameObjectPtr big, SelectorController::GameObjectPtr small) {
        into.push_back({big, small});
        return engine::CompletedTask();
      };
    };
    selector->SuccessClicked = record(succeeded);
    selector->SuccessPairBeingRemoved = record(removed);
    selector->AfterNewPairInitialization = record(shown);
    game->SetActive(true);
    return selector;
  }

  // The index must be valid: a -1 from PartnerContainer or WrongContainer would turn into a huge
  // size_t.
  static std::shared_ptr<engine::GameObject> Container(const std::shared_ptr<SelectorController>& s, int i) {
    return s->Containers[static_cast<std::size_t>(i)].Lock();
  }
  // Looks at the first child only; null stands for an empty container.
  static std::shared_ptr<engine::GameObject> ChildOf(const std::shared_ptr<engine::GameObject>& container) {
    return container->transform()->ChildCount() > 0 ? container->transform()->GetChild(0)->gameObject() : nullptr;
  }
  // The container holding the big picture's partner; -1 when none does.
  static int PartnerContainer(const std::shared_ptr<SelectorController>& s) {
    // Testing child first keeps an empty container from matching a partner that is itself null.
    for (int i = 0; i < 3; ++i)
      if (const auto child = ChildOf(Container(s, i)); child && child == s->SmallObjectTarget()->Instation.Lock())
        return i;
    return -1;
  }
  static int WrongContainer(const std::shared_ptr<SelectorController>& s) {
    // If no partner is found this is -1, so the first filled container counts as wrong.
    const int partner = PartnerContainer(s);
    for (int i = 0; i < 3; ++i)
      if (i != partner && ChildOf(Container(s, i))) return i;
    return -1;
  }
  static void TapContainer(const std::shared_ptr<SelectorController>& s, int i) { Tap({Id(Container(s, i))}); }
  static engine::Color ColorOf(const std::shared_ptr<engine::GameObject>& container) {
    return container->GetComponent<engine::SpriteRenderer>()->GetColor();
  }
  static int CountIn(const std::shared_ptr<SelectorController>& s, SelectableTypeEnum state) {
    int n = 0;
    for (const auto& o : s->Objects) n += o.Instantiated == state;
    return n;
  }

  struct Pair {
    SelectorController::GameObjectPtr big, small;
  };
  // Collects the templates of all Pictures calls in a test; it is not emptied between games.
  std::vector<std::shared_ptr<engine::GameObject>> templates;
  int firstObjects = -1;
  std::vector<SelectorController::GameObjectPtr> failed;
  std::vector<Pair> succeeded, removed, shown;
};

}  // namespace pairs_fixture
