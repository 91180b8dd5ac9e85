#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PHYSICS
#error "engine/physics/detail/ is private to engine_physics: include its public headers (engine/physics/*.hpp)"
#endif
// How the physics components join and leave the worlds of their scenes.
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine::physics_detail {

class World;

void Attach(Rigidbody2D& body);
void Attach(Collider2D& collider);
void Attach(Joint2D& joint);
void Detach(Rigidbody2D& body);
void Detach(Collider2D& collider);
void Detach(Joint2D& joint);
// From a destructor: leaves the world without touching the rest of the scene.
void Forget(Rigidbody2D& body);
void Forget(Collider2D& collider);
void Forget(Joint2D& joint);
// Moves the colliders below `body` that belong to it into its world.
void FollowBody(Rigidbody2D& body);

void DropGoneWorlds();
// Steps every world once by the fixed step, then delivers their callbacks.
void StepWorlds();

World* WorldOf(const Rigidbody2D& body);
World* WorldOf(const Collider2D& collider);
World* WorldOf(const Joint2D& joint);

}  // namespace engine::physics_detail
