/*
 * Drives the PhotoFrame child from two sources: the zoom's focus events and the photo request
 * events. Awake subscribes to the requests, Start finds the frame and the zoom, and both sources
 * end in ShowPhoto or HidePhoto. Touches are heard only while the component is enabled and act
 * only on a maximized frame. _selectedEntity carries the zoomed object's sound source from the
 * focus event to a later tap.
 */
#include "src/scenes/photos/photo_frame_factory.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"

// "Cow(Clone) 2" is cut at the blank to "Cow(Clone)" and then becomes "Cow"; a name without a
// blank is taken whole, since substr accepts npos as a length.
std::string PhotoFrameFactory::PhotoPrefixOf(const std::string& objectName) {
  std::string prefix = objectName.substr(0, objectName.find(' '));
  const std::string clone = "(Clone)";
  for (auto at = prefix.find(clone); at != std::string::npos; at = prefix.find(clone)) prefix.erase(at, clone.size());
  return prefix;
}

void PhotoFrameFactory::Awake() { Events::EventAggregator::Instance().SubscribeEvent(this); }

void PhotoFrameFactory::OnDestroy() {
  Events::EventAggregator::Instance().UnsubscribeEvent(this);
  if (const auto zoom = _globalZoom.Lock()) {
    _focusOnHandler.Reset();
    _focusOffHandler.Reset();
  }
}

void PhotoFrameFactory::Start() {
  _globalZoom = GlobalZoom::GetInstance();
  for (int i = 0; i < transform()->ChildCount(); ++i) {
    const auto child = transform()->GetChild(i);
    if (child->gameObject()->Name() != "PhotoFrame") continue;
    _photoFrame = child;
    _photoFrameCtrl = child->GetComponent<PhotoFrameController>();
  }
  // A missing controller is only reported here: later uses lock _photoFrameCtrl and return on
  // null.
  if (!_photoFrameCtrl) SceneData::Warn(*this, "no child \"PhotoFrame\" with a PhotoFrameController: no photos");
  if (const auto zoom = _globalZoom.Lock()) {
    _focusOnHandler = zoom->FocusOn.Subscribe(*this, &PhotoFrameFactory::_zoomable_FocusOn);
    _focusOffHandler = zoom->FocusOff.Subscribe(*this, &PhotoFrameFactory::_zoomable_FocusOff);
  }
  if (const auto frame = _photoFrame.Lock()) frame->gameObject()->SetActive(false);
}

void PhotoFrameFactory::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &PhotoFrameFactory::TouchInspector_OnTouch);
}

void PhotoFrameFactory::OnDisable() { _touchHandler.Reset(); }

void PhotoFrameFactory::ShowPhoto(const std::string& name) {
  const auto frame = _photoFrameCtrl.Lock();
  if (!frame) return;
  _frameShown = true;
  // Switched on before the lookup and off again when no photo matches, so a failed request also
  // removes a photo shown before.
  frame->gameObject()->SetActive(true);
  if (frame->ShowSpriteFromAlbumByName(name)) return;
  _frameShown = false;
  frame->gameObject()->SetActive(false);
  engine::Log::Error("No photo for '" + name + "'");
}

void PhotoFrameFactory::_zoomable_FocusOn(const std::string&, const engine::Ref<engine::Transform>& target) {
  const auto zoomed = target.Lock();
  if (!zoomed) return;
  // The interface pointer is cast to its component so that a Ref can hold it; it is null for an
  // object without such a sound, and a tap then plays nothing.
  _selectedEntity =
      std::dynamic_pointer_cast<engine::Component>(zoomed->gameObject()->GetComponent<IEntityWithMainSound>());
  ShowPhoto(PhotoPrefixOf(zoomed->gameObject()->Name()));
}

// The requested name goes in as given, without PhotoPrefixOf.
void PhotoFrameFactory::OnEventHandler(const Events::ShowPhotoRequest& request) { ShowPhoto(request.PhotoName); }

void PhotoFrameFactory::_zoomable_FocusOff(const std::string&, const engine::Ref<engine::Transform>&) { HidePhoto(); }

void PhotoFrameFactory::OnEventHandler(const Events::HidePhotoRequest&) { HidePhoto(); }

void PhotoFrameFactory::HidePhoto() {
  const auto frame = _photoFrameCtrl.Lock();
  if (!_frameShown || !frame) return;
  frame->gameObject()->SetActive(false);
  // Resets the scale, the position and the Maximized flag, so the next photo starts small.
  frame->MinimizeToBase();
}

void PhotoFrameFactory::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  const auto frame = _photoFrameCtrl.Lock();
  if (!frame) return;
  // Read before the frame's own handler reacts to the same tap: the first tap on the small
  // frame only maximizes it.
  if (!frame->Maximized) return;
  if (touchInfo.WasOnlyClicked(*frame->transform())) {
    if (const auto selected = _selectedEntity.Lock())
      if (auto* entity = dynamic_cast<IEntityWithMainSound*>(selected.get())) entity->PlayMainSound().Forget();
    if (const auto zoom = _globalZoom.Lock()) zoom->SetZoomTimeToLastTarget();
  }
  const auto& started = touchInfo.StartInstancesIds;
  const auto frameId = static_cast<std::int32_t>(frame->transform()->GetInstanceID());
  // A touch that ends without the frame among its StartInstancesIds puts the frame back; one that
  // lists the frame leaves it maximized.
  if (touchInfo.Phase == engine::TouchPhase::Ended &&
      std::find(started.begin(), started.end(), frameId) == started.end())
    frame->MinimizeToBase();
}

namespace {
const engine::ComponentRegistration<PhotoFrameFactory> registration("PhotoFrameFactory", {});
}  // namespace
