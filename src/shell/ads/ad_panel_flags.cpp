/*
 * Gives the settings two callbacks that read the navigation's flags afresh at each call, instead
 * of copied values.
 */
#include "src/shell/ads/ad_panel_flags.hpp"

#include "src/core/settings/global_settings.hpp"
#include "src/shell/navigation/game_manager.hpp"

void AdPanelFlags::Connect() {
  GlobalSettings::PanelFlags() = {[] { return GameManager::IsQuitScreenVisible; },
                                  [] { return GameManager::IsUnlockedPanelVisible; }};
}
