#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/joint_2d.hpp"

// Every vehicle drives its wheels the same way: one motor value, a torque high enough that no
// slope or passenger holds the wheel back.
namespace wheel_motors {

constexpr float kMaxMotorTorque = 100000.0f;

void Drive(engine::WheelJoint2D& tire, float speed);
// In list order; a wheel that broke off is skipped.
void DriveAll(const std::vector<engine::Ref<engine::WheelJoint2D>>& tires, float speed);

}  // namespace wheel_motors
