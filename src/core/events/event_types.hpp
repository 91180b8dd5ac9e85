#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "src/core/events/ad_manager_enum.hpp"

// The app-level events of the bus. Values are set by the constructor and read-only for the
// receivers; TypeName and Fields() give the trace line of each publish.
namespace Events {

class GameSceneBeingChanged {
 public:
  static constexpr std::string_view TypeName = "GameSceneBeingChanged";
  GameSceneBeingChanged(std::string newSceneName, std::string prevSceneName);
  const std::string NewSceneName;
  const std::string PrevSceneName;
  // The new scene's name begins with "Game".
  const bool IsGameScene;
  nlohmann::json Fields() const;
};

class ScreenBeingChanged {
 public:
  static constexpr std::string_view TypeName = "ScreenBeingChanged";
  explicit ScreenBeingChanged(std::string newScreenName) : NewScreenName(std::move(newScreenName)) {}
  // A scene name or a panel name such as "QuitPanel".
  const std::string NewScreenName;
  nlohmann::json Fields() const;
};

class GlobalSettingsChanged {
 public:
  static constexpr std::string_view TypeName = "GlobalSettingsChanged";
  GlobalSettingsChanged(bool fromSettings, std::optional<std::string> whatHasChanged)
      : FromSettings(fromSettings), WhatHasChanged(std::move(whatHasChanged)) {}
  // Raised by loading the stored settings.
  const bool FromSettings;
  // "SoundOn", "MusicOn", "VoiceoverOn", "CurrentLanguage", or unset.
  const std::optional<std::string> WhatHasChanged;
  nlohmann::json Fields() const;
};

class ShowInterstitialAd {
 public:
  static constexpr std::string_view TypeName = "ShowInterstitialAd";
  explicit ShowInterstitialAd(AdManagerEnum adManager) : AdManager(adManager) {}
  const AdManagerEnum AdManager;
  nlohmann::json Fields() const;
};

class ShowLockInformation {
 public:
  static constexpr std::string_view TypeName = "ShowLockInformation";
  nlohmann::json Fields() const { return nlohmann::json::object(); }
};

class NeedDoubleClick {
 public:
  static constexpr std::string_view TypeName = "NeedDoubleClick";
  nlohmann::json Fields() const { return nlohmann::json::object(); }
};

class ShowPhotoRequest {
 public:
  static constexpr std::string_view TypeName = "ShowPhotoRequest";
  explicit ShowPhotoRequest(std::string photoName) : PhotoName(std::move(photoName)) {}
  const std::string PhotoName;
  nlohmann::json Fields() const;
};

class HidePhotoRequest {
 public:
  static constexpr std::string_view TypeName = "HidePhotoRequest";
  nlohmann::json Fields() const { return nlohmann::json::object(); }
};

}  // namespace Events
