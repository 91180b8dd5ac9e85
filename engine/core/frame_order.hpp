#pragma once
#include <array>
#include <cstddef>

namespace engine {

// Places in the frame where engine modules plug in, in frame order.
enum class FramePhase {
  Input,        // 1: platform events become this frame's touches, mouse and keys
  PhysicsStep,  // 3: one world step and its contact callbacks, once per fixed step due
  Animate,      // 6: animators, tweens and particles advance
  Render,       // 8: visibility changes, then drawing
};

// Every engine module's hook into the frame.
enum class FrameHook {
  ReadInput,
  UiEvents,
  PhysicsWorld,
  Animators,
  Tweens,
  Particles,
  UiChanges,
  Draw,
  ReleaseSounds,
};

struct FrameOrderRow {
  FrameHook hook;
  FramePhase phase;
};

// The one order of the engine's hooks: within a phase, a row runs before the rows below it.
inline constexpr std::array kFrameOrder{
    // Scripted and platform events become this frame's touches: everything after reads them.
    FrameOrderRow{FrameHook::ReadInput, FramePhase::Input},
    // Buttons, toggles and scroll views answer the touches just made, before any Update.
    FrameOrderRow{FrameHook::UiEvents, FramePhase::Input},
    // The world steps once per fixed step due, after FixedUpdate has pushed the bodies.
    FrameOrderRow{FrameHook::PhysicsWorld, FramePhase::PhysicsStep},
    // Clips first: what follows may override or follow what they set.
    FrameOrderRow{FrameHook::Animators, FramePhase::Animate},
    // After the animators, so a tween on a property a clip also drives wins.
    FrameOrderRow{FrameHook::Tweens, FramePhase::Animate},
    // After animators and tweens, so particles are born where they left the emitter this frame.
    FrameOrderRow{FrameHook::Particles, FramePhase::Animate},
    // Before drawing: a changed UI marks the frame to be drawn, which the render module reads.
    FrameOrderRow{FrameHook::UiChanges, FramePhase::Render},
    // Visibility callbacks, then the frame drawn if anything changed.
    FrameOrderRow{FrameHook::Draw, FramePhase::Render},
    // Last: sounds that ended during the frame give back their mixer channels.
    FrameOrderRow{FrameHook::ReleaseSounds, FramePhase::Render},
};

// The row of `hook` in kFrameOrder: its place within its phase.
constexpr std::size_t FrameOrderRank(FrameHook hook) {
  for (std::size_t i = 0; i < kFrameOrder.size(); ++i)
    if (kFrameOrder[i].hook == hook) return i;
  return kFrameOrder.size();
}

constexpr FramePhase FramePhaseOf(FrameHook hook) { return kFrameOrder[FrameOrderRank(hook)].phase; }

}  // namespace engine
