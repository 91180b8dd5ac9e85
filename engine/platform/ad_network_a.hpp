#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/listeners.hpp"
#include "engine/platform/ad_placeholders.hpp"

namespace engine {

// Ad network A: banner views and interstitials. Every event is raised on the main thread, in a
// frame after the call that caused it. The desktop form serves placeholders whose fill,
// failure and latency come from PlatformSettings::Ads().
struct AdError {
  std::string message;
};

enum class BannerSize { SmartBanner, Banner, MediumRectangle };

class AdNetworkA {
 public:
  // `onComplete` runs in a later frame.
  static void Initialize(std::function<void()> onComplete);
  // Devices that get test ads; ids come from the settings, never from code.
  static void SetTestDeviceIds(std::vector<std::string> ids);
  static const std::vector<std::string>& TestDeviceIds();
};

// A banner of a size at the top or bottom edge. A loaded banner shows unless hidden; a
// destroyed one ignores every call and raises nothing more.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string unitId, BannerSize size, AdEdge edge);
  ~BannerView();

  void Load();
  void Show();
  void Hide();
  void Destroy();

  bool IsLoaded() const { return _loaded; }
  // On screen now: loaded, not hidden, not destroyed.
  bool IsShowing() const { return _placeholder != 0; }
  BannerSize Size() const { return _size; }
  AdEdge Edge() const { return _edge; }

  Listeners<> OnLoaded;
  Listeners<const AdError&> OnFailed;

 private:
  BannerView(std::string unitId, BannerSize size, AdEdge edge);
  void Refresh();

  std::string _unitId;
  BannerSize _size;
  AdEdge _edge;
  bool _loaded = false;
  bool _hidden = false;
  bool _destroyed = false;
  int _placeholder = 0;
};

// A full-screen ad, loaded by unit id. Show it once; it closes by itself on desktop.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  // Exactly one of `ad` and `error` is set.
  using LoadCompletion = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;
  static void Load(std::string unitId, LoadCompletion completion);
  ~InterstitialAd();

  // Loaded, not yet shown and not destroyed.
  bool CanShowAd() const;
  // Raises OnOpened, later OnClosed; or OnFailedToShow when it cannot show.
  void Show();
  void Destroy();
  std::string ResponseInfo() const;

  Listeners<> OnOpened;
  Listeners<> OnClosed;
  Listeners<const AdError&> OnFailedToShow;

 private:
  explicit InterstitialAd(std::string unitId) : _unitId(std::move(unitId)) {}
  void Close();

  std::string _unitId;
  bool _shown = false;
  bool _destroyed = false;
  int _placeholder = 0;
};

}  // namespace engine
