/*
 * Draws one index at start and walks the whole list, switching the object at that index on and the
 * others off, so the scene can be saved with any of them visible.
 */
#include "src/core/components/random_text_selector.hpp"

#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"

void RandomTextSelector::Start() {
  if (Texts.empty()) {
    engine::Log::Warning("RandomTextSelector on '" + ObjectName() + "' has no texts to choose from");
    return;
  }
  const auto chosen = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Texts.size())));
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    // An entry whose object is gone is skipped; if it was the drawn one, nothing is shown.
    if (const auto text = Texts[i].Lock()) text->SetActive(i == chosen);
  }
}

namespace {
const engine::ComponentRegistration<RandomTextSelector> registration("RandomTextSelector",
                                                                     {engine::Field("Texts",
                                                                                    &RandomTextSelector::Texts)});
}  // namespace
