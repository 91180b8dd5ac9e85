#pragma once
#include <optional>

class GlobalMovementAndZoom;

// This frame's step of everything that moves with the world, or nothing while the world
// stands: deltaTime × (xVelocity × −16) − Offset, so that the world drifts left and follows
// the finger.
std::optional<float> WorldStepThisFrame(const GlobalMovementAndZoom* world, bool ownSwitch);
