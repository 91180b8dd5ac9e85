#pragma once
#include <memory>

#include "engine/core/math.hpp"
#include "src/core/spawners/i_destroyable.hpp"
#include "src/scenes/crawlers/worm_controller.hpp"

// A worm that hides in its shell for three seconds when touched and comes out crawling the
// other way. It never leaves by itself: a spawner dismisses it, and it hurries off at ten
// times its speed, gone eight seconds later.
class SnailController : public WormController, public IDestroyable {
 public:
  bool HideOnClick = true;
  std::shared_ptr<engine::AudioClip> WhenHiddenSound;

  engine::Task<> OnClick() override;
  void OnBecameInvisible() override {}

  bool DestroyInProgress() const override { return _destroyInProgress; }
  engine::Task<> Destroy() override;
  bool IsHidden() const { return _isHidden; }

 private:
  engine::Task<> Hide();

  engine::Vector2 _velocity;
  bool _isHidden = false;
  bool _destroyInProgress = false;
};
