#pragma once

namespace engine {

class Animator;

// The animators that are active and enabled, advanced once a frame in the Animate phase.
class AnimatorRegistry {
 public:
  static void Add(Animator& animator);
  static void Remove(Animator& animator);
  static void AdvanceAll(float deltaSeconds);
  static void Clear();
};

}  // namespace engine
