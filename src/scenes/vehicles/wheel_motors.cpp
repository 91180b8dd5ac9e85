/*
 * Sets the motors of wheel joints to a given speed; DriveAll hands each wheel that still exists to
 * Drive.
 */
#include "src/scenes/vehicles/wheel_motors.hpp"

namespace wheel_motors {

void Drive(engine::WheelJoint2D& tire, float speed) {
  tire.SetMotor(engine::JointMotor2D{.MotorSpeed = speed, .MaxMotorTorque = kMaxMotorTorque});
}

void DriveAll(const std::vector<engine::Ref<engine::WheelJoint2D>>& tires, float speed) {
  for (const auto& tire : tires)
    if (auto joint = tire.Lock()) Drive(*joint, speed);
}

}  // namespace wheel_motors
