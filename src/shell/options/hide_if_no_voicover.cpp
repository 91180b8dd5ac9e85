/*
 * At each Update, tests whether the current language's name also parses as a voice-over language
 * and switches the children to match; no language set hides them.
 */
#include "src/shell/options/hide_if_no_voicover.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/settings/global_settings.hpp"

void HideIfNoVoicover::Update() {
  const auto language = GlobalSettings::CurrentLanguage;
  const bool hasVoiceover = language && ParseLanguageWithVoiceoverEnum(LanguageName(*language)).has_value();
  for (const auto& child : transform()->Children()) child->SetActive(hasVoiceover);
}

namespace {
const engine::ComponentRegistration<HideIfNoVoicover> registration("HideIfNoVoicover", {});
}  // namespace
