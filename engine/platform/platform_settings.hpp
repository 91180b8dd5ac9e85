#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

// How the desktop stand-ins of the ad networks answer, so that every path of the ad rules can
// be driven: no fill, a failed load, a failed show, and how long each answer takes.
struct AdBehaviour {
  bool fill = true;       // false: loads fail with "no fill"
  bool fail = false;      // true: loads fail with an internal error
  bool showFail = false;  // true: loaded ads fail when shown
  int latencyMs = 300;    // from a request to its answer
  int showMs = 2000;      // how long an interstitial stays on screen before it closes
};

// What the desktop remote configuration serves, and how a fetch ends.
struct RemoteConfigSource {
  std::map<std::string, std::string> values;
  int latencyMs = 0;
  bool fail = false;
  std::string failureReason = "error";  // "error" or "throttled"
};

// The desktop in-app review's answers.
struct ReviewBehaviour {
  bool fail = false;
  int latencyMs = 200;
};

// Identifiers that belong to the store and the ad networks, never to the code.
struct PlatformIds {
  std::string applicationId;
  std::string adNetworkABannerUnitId;
  std::string adNetworkAInterstitialUnitId;
  std::vector<std::string> adNetworkATestDeviceIds;
  std::string adNetworkBGameId;
};

// Settings of the platform stand-ins. Each comes from a JSON file in assets/platform/ (read on
// first use) unless a Load or Set call replaced it: ads.json, remote_config.json, review.json,
// ids.json. A file that cannot be read or parsed is an error naming it and changes nothing.
class PlatformSettings {
 public:
  // {"fill": true, "fail": false, "show_fail": false, "latency_ms": 300, "show_ms": 2000}
  static bool LoadAds(const std::string& path);
  // {"latency_ms": 0, "fail": false, "failure_reason": "error", "values": {"Key": "text"}}
  static bool LoadRemoteConfig(const std::string& path);
  // {"fail": false, "latency_ms": 200}
  static bool LoadReview(const std::string& path);
  // {"application_id": "...", "ad_network_a": {"banner_unit_id", "interstitial_unit_id",
  //  "test_device_ids": [...]}, "ad_network_b": {"game_id"}}
  static bool LoadIds(const std::string& path);

  static const AdBehaviour& Ads();
  static const RemoteConfigSource& RemoteConfig();
  static const ReviewBehaviour& Review();
  static const PlatformIds& Ids();

  static void SetAds(const AdBehaviour& behaviour);
  static void SetRemoteConfig(const RemoteConfigSource& source);
  static void SetReview(const ReviewBehaviour& behaviour);
  static void SetIds(const PlatformIds& ids);
};

}  // namespace engine
