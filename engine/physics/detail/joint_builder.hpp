#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PHYSICS
#error "engine/physics/detail/ is private to engine_physics: include its public headers (engine/physics/*.hpp)"
#endif
#include <box2d/box2d.h>

#include "engine/physics/joint_2d.hpp"

namespace engine::physics_detail {

// The Box2D joint for a joint component between body `a` (its own) and `b` (the connected
// body, or the world's ground). Fills in the auto-configured anchor and distance.
b2Joint* BuildJoint(b2World& world, Joint2D& joint, b2Body& a, b2Body& b);

}  // namespace engine::physics_detail
