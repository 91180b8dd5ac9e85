#pragma once
#include <memory>

#include "engine/core/listeners.hpp"

// What the menus need of ad network A's interstitial. The ad service, which stands above the
// menus, implements it on its interstitial and connects that with Connect(); until then, and
// once it is gone, there is none and the scene selector opens without an ad.
class IAdmobInterstital {
 public:
  virtual ~IAdmobInterstital() = default;
  // True when an interstitial is being shown; AdClosedOrFailed follows when it ends.
  virtual bool ShowAd() = 0;
  // Raised with true when a shown interstitial closes, with false when loading or showing fails.
  engine::Listeners<bool> AdClosedOrFailed;

  static std::shared_ptr<IAdmobInterstital> Connected() { return _connected.lock(); }
  // Held weakly: the ad service owns its interstitial.
  static void Connect(const std::shared_ptr<IAdmobInterstital>& interstitial) { _connected = interstitial; }

 private:
  static inline std::weak_ptr<IAdmobInterstital> _connected;
};
