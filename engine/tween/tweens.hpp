#pragma once
#include <memory>

#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class Transform;
class SpriteRenderer;

enum class RotateMode {
  Fast,           // each angle the shortest way round
  FastBeyond360,  // the angles as given, so -720 makes two full turns
};

// Starting points for tweens; each returns a handle for options (see Tween).
class Tweens {
 public:
  // World position.
  static Tween Move(const std::shared_ptr<Transform>& target, Vector3 to, float seconds);
  static Tween MoveX(const std::shared_ptr<Transform>& target, float to, float seconds);
  static Tween MoveY(const std::shared_ptr<Transform>& target, float to, float seconds);
  static Tween MoveZ(const std::shared_ptr<Transform>& target, float to, float seconds);
  // Local position.
  static Tween LocalMove(const std::shared_ptr<Transform>& target, Vector3 to, float seconds);
  static Tween LocalMoveX(const std::shared_ptr<Transform>& target, float to, float seconds);
  static Tween LocalMoveY(const std::shared_ptr<Transform>& target, float to, float seconds);
  static Tween LocalMoveZ(const std::shared_ptr<Transform>& target, float to, float seconds);
  // Local scale.
  static Tween Scale(const std::shared_ptr<Transform>& target, Vector3 to, float seconds);
  static Tween Scale(const std::shared_ptr<Transform>& target, float to, float seconds);
  // Euler angles in degrees, world or local.
  static Tween Rotate(const std::shared_ptr<Transform>& target, Vector3 toDegrees, float seconds,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(const std::shared_ptr<Transform>& target, Vector3 toDegrees, float seconds,
                           RotateMode mode = RotateMode::Fast);
  // The renderer's colour, or only its alpha.
  static Tween Fade(const std::shared_ptr<SpriteRenderer>& target, float toAlpha, float seconds);
  static Tween Color(const std::shared_ptr<SpriteRenderer>& target, engine::Color to, float seconds);
};

}  // namespace engine
