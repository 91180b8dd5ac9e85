/*
 * Filters hit lists by tag. The two list filters take their tagged objects from TagSystem or from
 * the engine and share Intersect for the matching, while HasTaggableTag looks at one object's own
 * component.
 */
#include "src/core/input/touch_inspector_helper.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "src/core/input/tag_system.hpp"
#include "src/core/input/taggable.hpp"

namespace {

// Walks the tagged objects, so the result follows their order: objects 7, 3, 7 against hits 3, 7,
// 9 give 7, 3.
std::vector<std::int32_t> Intersect(const std::vector<std::shared_ptr<engine::GameObject>>& objects,
                                    const std::vector<std::int32_t>& source) {
  std::vector<std::int32_t> out;
  for (const auto& o : objects) {
    const auto id = static_cast<std::int32_t>(o->transform()->GetInstanceID());
    if (std::find(source.begin(), source.end(), id) == source.end()) continue;
    // FindObjectsWithTag can return an object twice when two of its tags share the prefix.
    if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
  return out;
}

}  // namespace

std::vector<std::int32_t> TouchInspectorHelper::WithTaggableTag(const std::vector<std::int32_t>& source,
                                                                const std::string& tag) {
  const auto tagged = TagSystem::FindObjectsWithTag(tag);
  // TouchInspector takes the empty list as the sign to try the next priority tag.
  if (!tagged) return {};
  return Intersect(*tagged, source);
}

std::vector<std::int32_t> TouchInspectorHelper::WithUnityTag(const std::vector<std::int32_t>& source,
                                                             const std::string& tag) {
  // A tag the project does not list tags nothing, rather than failing the touch.
  if (!engine::Project::IsTagDefined(tag)) return {};
  return Intersect(engine::GameObject::FindGameObjectsWithTag(tag), source);
}

// Compares the whole tag, unlike WithTaggableTag, whose lookup accepts tags that merely begin with
// the text.
bool TouchInspectorHelper::HasTaggableTag(const engine::GameObject& object, const std::string& tag) {
  const auto taggable = object.GetComponent<Taggable>();
  if (!taggable) return false;
  return std::find(taggable->Tags.begin(), taggable->Tags.end(), tag) != taggable->Tags.end();
}
