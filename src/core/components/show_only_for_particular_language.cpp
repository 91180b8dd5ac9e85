/*
 * Compares the global language setting with the object's own at start and on each frame, and
 * switches the whole object on or off to match.
 */
#include "src/core/components/show_only_for_particular_language.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/settings/global_settings.hpp"

void ShowOnlyForParticularLanguage::Apply() {
  // While no language has been chosen the object is hidden, whatever Language is.
  const auto& current = GlobalSettings::CurrentLanguage;
  gameObject()->SetActive(current.has_value() && *current == Language);
}

namespace {
const engine::ComponentRegistration<ShowOnlyForParticularLanguage> registration(
    "ShowOnlyForParticularLanguage", {engine::Field("Language", &ShowOnlyForParticularLanguage::Language)});
}  // namespace
