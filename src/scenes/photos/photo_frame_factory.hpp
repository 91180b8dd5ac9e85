#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/transform.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/events/subscriber.hpp"

class GlobalZoom;
class IEntityWithMainSound;
class PhotoFrameController;
class TouchInfo;

// The panorama's photo frame: shows the zoomed object's photo (picked by the start of its
// name) or a requested one, and hides it when the camera returns. A tap on the maximized
// photo plays the object's own sound and gives the zoom its full time again.
class PhotoFrameFactory : public engine::Component,
                          public Events::ISubscriber<Events::ShowPhotoRequest>,
                          public Events::ISubscriber<Events::HidePhotoRequest> {
 public:
  // The object's name up to its first blank, every "(Clone)" removed.
  static std::string PhotoPrefixOf(const std::string& objectName);

  void OnEventHandler(const Events::ShowPhotoRequest& request) override;
  void OnEventHandler(const Events::HidePhotoRequest& request) override;
  void _zoomable_FocusOn(const std::string& sender, const engine::Ref<engine::Transform>& target);
  void _zoomable_FocusOff(const std::string& sender, const engine::Ref<engine::Transform>& target);
  void HidePhoto();
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowPhoto(const std::string& name);

  engine::Ref<GlobalZoom> _globalZoom;
  engine::Ref<engine::Transform> _photoFrame;
  engine::Ref<PhotoFrameController> _photoFrameCtrl;
  engine::Ref<engine::Component> _selectedEntity;  // an IEntityWithMainSound
  bool _frameShown = false;
  engine::Subscription _touchHandler;
  engine::Subscription _focusOnHandler;
  engine::Subscription _focusOffHandler;
};
