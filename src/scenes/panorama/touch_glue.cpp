// No touch reaches the world, the zoom or the movables until the scene touch dispatcher exists;
// then these forward to its events and gesture records.
#include "src/scenes/panorama/touch_glue.hpp"
class TouchInfo {};
int TouchGlue::AddOnTouch(Handler) { return 0; }
int TouchGlue::AddOnSwipe(Handler) { return 0; }
int TouchGlue::AddOnSwipeMoving(Handler) { return 0; }
void TouchGlue::RemoveOnTouch(int) {}
void TouchGlue::RemoveOnSwipe(int) {}
void TouchGlue::RemoveOnSwipeMoving(int) {}
bool TouchGlue::Began(const TouchInfo&) { return false; }
bool TouchGlue::Ended(const TouchInfo&) { return false; }
int TouchGlue::FingerId(const TouchInfo&) { return 0; }
bool TouchGlue::IsSwipe(const TouchInfo&) { return false; }
engine::Vector3 TouchGlue::StartWorldPoint(const TouchInfo&) { return {}; }
engine::Vector3 TouchGlue::EndWorldPoint(const TouchInfo&) { return {}; }
bool TouchGlue::WasOnlyClicked(TouchInfo&, const engine::Transform&) { return false; }
bool TouchGlue::BeganOn(const TouchInfo&, const engine::Transform&) { return false; }
