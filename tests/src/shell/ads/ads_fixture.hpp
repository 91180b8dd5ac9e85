#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/ad_network_b.hpp"
#include "engine/platform/ad_placeholders.hpp"
#include "engine/platform/platform_settings.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/user_preferences.hpp"
#include "src/shell/ads/admob_interstital.hpp"
#include "src/shell/ads/admob_service.hpp"
#include "src/shell/ads/unity_ads_banner_service.hpp"
#include "src/shell/ads/unity_ads_interstital_service.hpp"
#include "src/shell/navigation/game_manager.hpp"
#include "support/engine_fixture.hpp"

namespace ads_test {

// A fresh process for the ad services: default settings, no service, networks that answer in
// 100 ms and keep an interstitial on screen for a second. Scenes come from the navigation
// fixture (Menu, SceneSelector, GameSceneFarm).
class AdsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _oldRoot = engine::AssetPaths::Root();
    // The records take the shipped ids once, before any scene of the fixture is opened.
    GlobalSettings::AdmobBannerConfig();
    GlobalSettings::AdmobInterstitalConfig();
    GlobalSettings::UnityAdsConfig();
    _savedAds = engine::PlatformSettings::Ads();
    _savedPanels = GlobalSettings::PanelFlags();
    Forget();
    Ads({});
  }
  void TearDown() override {
    Forget();
    engine::PlatformSettings::SetAds(_savedAds);
    GlobalSettings::PanelFlags() = _savedPanels;
    EngineTest::TearDown();
    engine::AssetPaths::SetRoot(_oldRoot);
  }

  struct Behaviour {
    bool fill = true;
    bool fail = false;
    bool showFail = false;
  };
  static void Ads(Behaviour b) { engine::PlatformSettings::SetAds({b.fill, b.fail, b.showFail, 100, 1000}); }

  template <class T>
  static std::shared_ptr<T> Make(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  // Shows a scene of the navigation fixture at once, as the program's start does.
  void Open(const std::string& scene) {
    engine::AssetPaths::SetRoot(TAPFARM_TEST_DIR "/fixtures/navigation/assets");
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    RunFrames(1);
  }
  // Goes to a scene through the navigation, as a button does.
  void GoTo(const std::string& scene) {
    GameManager::Current().Lock()->LoadScene(scene);
    RunFrames(4);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), scene);
  }

  std::vector<std::string> AdActions(const std::string& network) const {
    std::vector<std::string> out;
    for (const auto& line : TraceOf("ad"))
      if (line["network"] == network) out.push_back(line["action"]);
    return out;
  }
  std::size_t Count(const std::string& network, const std::string& action) const {
    std::size_t n = 0;
    for (const auto& a : AdActions(network))
      if (a == action) ++n;
    return n;
  }
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> out;
    for (const auto& line : TraceOf("log")) out.push_back(line["text"]);
    return out;
  }
  std::size_t LinesWith(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& line : InfoLines())
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }
  static std::size_t Placeholders(engine::AdKind kind) {
    std::size_t n = 0;
    for (const auto& p : engine::AdPlaceholders::Visible())
      if (p.kind == kind) ++n;
    return n;
  }

 private:
  static void Forget() {
    AdmobService::ForgetInstance();
    AdmobInterstital::IsOpened = false;
    UnityAdsBannerService::ForgetInstance();
    UnityAdsInterstitalService::ForgetInstance();
    UnityAdsServiceBase::ForgetShowing();
    engine::AdNetworkB::Reset();
    engine::AdPlaceholders::Clear();
    GameManager::ResetClassState();
    UserPreferences::ForgetInitialized();
    GlobalSettings::ResetToDefaults();
  }

  std::string _oldRoot;
  engine::AdBehaviour _savedAds;
  PanelFlagsReader _savedPanels;
};

}  // namespace ads_test
