#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/entities/entity_base.hpp"

class TouchInfo;

// One of the two bodies of the sky, the sun or the moon. A downward swipe from the body that
// is up sets it while its partner rises; each body's own flag keeps a swap from starting
// twice, and a partner's call back into the starter finds it swapping and does nothing.
class SkyBody : public EntityBase {
 public:
  bool IsUp = false;
  bool OnEachSwipeChangeSun = false;       // a long, narrow downward swipe anywhere also swaps
  float ScreenHeightSwipeToChange = 0.7f;  // of the screen height, for such a swipe

  engine::Task<> Down();
  engine::Task<> Up();
  bool IsSwapping() const { return _isRunning; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Null when the scene has no partner; the swap then runs alone.
  virtual std::shared_ptr<SkyBody> Partner() const = 0;
  virtual void BeforeSwap() {}
  bool CanBeTapped() const { return IsUp && !_isRunning; }

 private:
  engine::Task<> Swap(bool rise);
  void TouchInspector_OnSwipe(TouchInfo& touchInfo);
  bool IsLongNarrowSwipe(const TouchInfo& touchInfo) const;

  bool _isRunning = false;
  engine::Subscription _onSwipe;
};
