/*
 * Builds the trace fields of the events and derives the one computed value, IsGameScene.
 */
#include "src/core/events/event_types.hpp"

namespace Events {

// Members are initialised in declaration order, so IsGameScene must stay declared after
// NewSceneName, which it reads. The test is case-sensitive and looks at the start: "Game2" gives
// true, "MainGame" false.
GameSceneBeingChanged::GameSceneBeingChanged(std::string newSceneName, std::string prevSceneName)
    : NewSceneName(std::move(newSceneName)),
      PrevSceneName(std::move(prevSceneName)),
      IsGameScene(NewSceneName.starts_with("Game")) {}

nlohmann::json GameSceneBeingChanged::Fields() const {
  return {{"NewSceneName", NewSceneName}, {"PrevSceneName", PrevSceneName}, {"IsGameScene", IsGameScene}};
}

nlohmann::json ScreenBeingChanged::Fields() const { return {{"NewScreenName", NewScreenName}}; }

nlohmann::json GlobalSettingsChanged::Fields() const {
  // An unset WhatHasChanged is written as JSON null, so the key is present either way.
  return {{"FromSettings", FromSettings},
          {"WhatHasChanged", WhatHasChanged ? nlohmann::json(*WhatHasChanged) : nlohmann::json(nullptr)}};
}

nlohmann::json ShowInterstitialAd::Fields() const {
  return {{"AdManager", AdManager == AdManagerEnum::Admob ? "Admob" : "UnityAds"}};
}

nlohmann::json ShowPhotoRequest::Fields() const { return {{"PhotoName", PhotoName}}; }

}  // namespace Events
