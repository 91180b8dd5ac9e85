#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_ANIM
#error "engine/anim/detail/ is private to engine_anim: include its public headers (engine/anim/*.hpp)"
#endif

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
