/*
 * Finds the pictures used only inside the listed panels and defers their decoding. Awake gathers
 * two sets, the pictures under the panels and those in the rest of the scene, and defers what is
 * in the first but not in the second.
 */
#include "src/shell/navigation/panels_decoded_when_shown.hpp"

#include <memory>
#include <set>

#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/picture_decoding.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"

namespace {

using Pictures = std::set<std::shared_ptr<engine::Sprite>>;

// The set compares sprites by pointer, so two Sprite objects made from one image count as two
// pictures.
void AddPicturesOf(const engine::GameObject& object, Pictures& pictures) {
  for (const auto& image : object.GetComponents<engine::ui::Image>())
    if (image->GetSprite()) pictures.insert(image->GetSprite());
  for (const auto& renderer : object.GetComponents<engine::SpriteRenderer>())
    if (renderer->GetSprite()) pictures.insert(renderer->GetSprite());
}

}  // namespace

void PanelsDecodedWhenShown::Awake() {
  std::set<const engine::GameObject*> panels;
  Pictures inPanels;
  for (const auto& ref : Panels) {
    const auto panel = ref.Lock();
    if (!panel) continue;
    panels.insert(panel.get());
    panel->VisitSubtree(/*includeInactive=*/true, [&inPanels](const engine::GameObject& o) {
      AddPicturesOf(o, inPanels);
      return true;
    });
  }
  // Climbs from the object itself up through its parents, so a panel's root and everything below
  // it count as inside.
  const auto inAPanel = [&panels](const engine::GameObject& o) {
    for (auto at = o.SharedSelf(); at; at = at->ParentObject())
      if (panels.contains(at.get())) return true;
    return false;
  };
  // Stays empty when the object has no scene, and then every panel picture is deferred.
  Pictures elsewhere;
  if (const auto scene = gameObject()->GetScene())
    for (const auto& root : scene->GetRootGameObjects())
      root->VisitSubtree(/*includeInactive=*/true, [&](const engine::GameObject& o) {
        if (!inAPanel(o)) AddPicturesOf(o, elsewhere);
        return true;
      });
  // A picture shared by a panel and the main screen is in both sets and is left alone.
  for (const auto& picture : inPanels)
    if (!elsewhere.contains(picture)) engine::PictureDecoding::DeferUntilDrawn(picture);
}

namespace {
const engine::ComponentRegistration<PanelsDecodedWhenShown> registration(
    "PanelsDecodedWhenShown", {engine::Field("Panels", &PanelsDecodedWhenShown::Panels)});
}  // namespace
