#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"

class TouchInfo;

// Asks the scene's photo frame for a photo when its object is tapped.
class ShowPhotoTrigger : public engine::Component {
 public:
  std::string PhotoName;
  bool ShowOnClick = true;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription _touchHandler;
};
