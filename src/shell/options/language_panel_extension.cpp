/*
 * Reorders the language buttons each time the chooser is enabled. DisplayOrder lists the names,
 * and OnEnable finds each one's check mark and moves the button that is the mark's parent.
 */
#include "src/shell/options/language_panel_extension.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/options/lower_case.hpp"

namespace {

std::vector<std::string> DisplayOrder() {
  std::vector<std::string> order;
  if (GlobalSettings::CurrentLanguage) order.push_back(LanguageName(*GlobalSettings::CurrentLanguage));
  // The current language is already in the list and is skipped here: for languages declared
  // English, Polish, German with Polish current, the result is Polish, English, German.
  for (const auto& [name, language] : engine::EnumNames<LanguageEnum>::Get())
    if (std::ranges::find(order, name) == order.end()) order.emplace_back(name);
  return order;
}

}  // namespace

void LanguagePanelExtension::OnEnable() {
  const auto order = DisplayOrder();
  for (const auto& name : order) {
    const auto mark = transform()->Find(name + "Button/Mark");
    if (!mark) continue;
    // OnEnable can run many times, so marks known from an earlier run are not added again.
    if (std::ranges::none_of(_marks, [&](const auto& known) { return known.Lock() == mark; }))
      _marks.emplace_back(mark);
  }
  // Moving each button to the end in display order leaves them in that order.
  for (const auto& name : order) {
    const std::string lowerName = LowerCase(name);
    for (const auto& ref : _marks) {
      const auto mark = ref.Lock();
      if (!mark || LowerCase(mark->Parent()->gameObject()->Name()).find(lowerName) == std::string::npos) continue;
      mark->Parent()->SetAsLastSibling();
      // Each name moves at most one button.
      break;
    }
  }
  // Has to follow the loop, since every button moved there lands behind the spacer.
  if (const auto spacer = transform()->Find("_spacer")) spacer->SetAsLastSibling();
  if (const auto parent = gameObject()->ParentObject())
    if (const auto scroll = parent->GetComponent<engine::ui::ScrollRect>()) scroll->SetNormalizedPosition({-1, 0});
}

namespace {
const engine::ComponentRegistration<LanguagePanelExtension> registration("LanguagePanelExtension", {});
}  // namespace
