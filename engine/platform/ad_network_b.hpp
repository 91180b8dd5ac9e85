#pragma once
#include <memory>
#include <string>

namespace engine {

// Ad network B: placements loaded and shown by id, reporting to listeners, and one banner.
// Callbacks come on the main thread, in a frame after the call. Listeners are held weakly: a
// listener that is gone by then hears nothing. The desktop form serves placeholders whose fill,
// failure and latency come from PlatformSettings::Ads().
enum class AdNetworkBInitError { Unknown, InternalError, InvalidArgument };
enum class AdNetworkBLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class AdNetworkBShowError { NotInitialized, NotReady, InternalError, InvalidArgument, AlreadyShowing };
enum class AdNetworkBShowCompletion { Skipped, Completed, Unknown };
enum class AdNetworkBBannerPosition { TopCenter, BottomCenter };

const char* ToString(AdNetworkBInitError error);
const char* ToString(AdNetworkBLoadError error);
const char* ToString(AdNetworkBShowError error);

class AdNetworkBInitListener {
 public:
  virtual ~AdNetworkBInitListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdNetworkBInitError error, const std::string& message) = 0;
};

class AdNetworkBLoadListener {
 public:
  virtual ~AdNetworkBLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, AdNetworkBLoadError error,
                                const std::string& message) = 0;
};

class AdNetworkBShowListener {
 public:
  virtual ~AdNetworkBShowListener() = default;
  virtual void OnShowFailure(const std::string& placementId, AdNetworkBShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, AdNetworkBShowCompletion state) = 0;
};

class AdNetworkB {
 public:
  static void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<AdNetworkBInitListener> listener);
  static bool IsInitialized();
  static void Load(const std::string& placementId, std::weak_ptr<AdNetworkBLoadListener> listener);
  static void Show(const std::string& placementId, std::weak_ptr<AdNetworkBShowListener> listener);

  // The one banner. Hide keeps it loaded.
  static bool BannerIsLoaded();
  static void SetBannerPosition(AdNetworkBBannerPosition position);
  static void ShowBanner(const std::string& placementId);
  static void HideBanner();
  static bool BannerIsShowing();

  // Forgets initialisation, loaded placements and what is on screen.
  static void Reset();
};

}  // namespace engine
