/*
 * Keeps the boxes of the ads now on screen in one map by id; the ad networks add and remove them,
 * and the overlay draws from a copy.
 */
#include "engine/platform/ad_placeholders.hpp"

#include <map>

#include "engine/render/render_changes.hpp"

namespace engine {
namespace {

struct Placeholders {
  std::map<int, AdPlaceholder> shown;
  int nextId = 0;
};

Placeholders& State() {
  static Placeholders state;
  return state;
}

}  // namespace

int AdPlaceholders::Add(const AdPlaceholder& placeholder) {
  // Counting up first makes 1 the first id, which leaves 0 to mean no box.
  const int id = ++State().nextId;
  State().shown[id] = placeholder;
  RenderChanges::Mark();
  return id;
}

void AdPlaceholders::Remove(int id) {
  if (State().shown.erase(id) > 0) RenderChanges::Mark();
}

std::vector<AdPlaceholder> AdPlaceholders::Visible() {
  std::vector<AdPlaceholder> visible;
  for (const auto& [id, p] : State().shown) visible.push_back(p);
  return visible;
}

void AdPlaceholders::Clear() { State().shown.clear(); }

}  // namespace engine
