#include "src/core/input/tag_system.hpp"

#include "src/core/input/taggable.hpp"

std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>& TagSystem::AllTaggedGameObjects() {
  static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> all;
  return all;
}

void TagSystem::AddGameobjectTags(const Taggable& taggable) {
  auto owner = taggable.gameObject();
  for (const auto& tag : taggable.Tags) {
    auto& tagged = AllTaggedGameObjects()[tag];
    // Spawned copies come and go all the time: drop the gone ones whenever the list would have
    // to grow, so it stays about as long as the live objects (amortised, order kept).
    if (tagged.size() == tagged.capacity()) std::erase_if(tagged, [](const auto& ref) { return ref == nullptr; });
    tagged.push_back(owner);
  }
}

std::optional<std::vector<std::shared_ptr<engine::GameObject>>> TagSystem::FindObjectsWithTag(
    const std::string& tagToFind) {
  std::vector<std::shared_ptr<engine::GameObject>> found;
  auto& all = AllTaggedGameObjects();
  for (auto it = all.lower_bound(tagToFind); it != all.end() && it->first.compare(0, tagToFind.size(), tagToFind) == 0;
       ++it) {
    for (const auto& ref : it->second)
      if (auto o = ref.Lock()) found.push_back(std::move(o));
  }
  if (found.empty()) return std::nullopt;
  return found;
}
