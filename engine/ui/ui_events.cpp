/*
 * Follows each finger and the mouse from press to release and turns them into clicks and scroll
 * drags. Process collects the UI nodes once, then passes the touches and after them the mouse to
 * Press, Move or Release. These share the list behind Pointers, which has at most one entry per
 * pointer id. Entries hold weak references, so a press does not keep an element alive.
 */
#include "engine/ui/ui_events.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/log/trace.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/detail/ui_tree.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {
namespace {

// Must differ from every finger id, since both are keys in the same list.
constexpr int kMousePointer = -1;
// A press that moves farther than this share of the screen's shorter side is a drag.
constexpr float kDragThresholdShare = 0.02f;

struct Pointer {
  int id = 0;
  std::weak_ptr<Selectable> pressed;
  std::weak_ptr<ScrollRect> scroll;
  Vector2 start, last;
  bool dragging = false;
};

std::vector<Pointer>& Pointers() {
  static std::vector<Pointer> pointers;
  return pointers;
}

// The nearest component of type T on the object or its parents, up to the canvas.
template <class T>
std::shared_ptr<T> Nearest(const std::shared_ptr<GameObject>& object) {
  for (auto o = object; o; o = o->transform()->Parent() ? o->transform()->Parent()->gameObject() : nullptr) {
    // A disabled component is passed over and the search goes on upwards. The canvas's own
    // components are still looked at before the walk stops.
    for (const auto& c : o->GetComponents<T>())
      if (c->Enabled()) return c;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

std::shared_ptr<Selectable> SelectableAt(const std::vector<UiNode>& nodes, Vector2 p) {
  const UiNode* hit = RaycastUi(nodes, p);
  return hit ? Nearest<Selectable>(hit->object) : nullptr;
}

float DragThreshold() {
  const Vector2 screen = Canvas::ScreenSize();
  return std::min(screen.x, screen.y) * kDragThresholdShare;
}

void Press(const std::vector<UiNode>& nodes, int id, Vector2 p) {
  Pointer pointer{id, {}, {}, p, p, false};
  if (const UiNode* hit = RaycastUi(nodes, p)) {
    auto selectable = Nearest<Selectable>(hit->object);
    // A selectable that cannot be used now is not recorded, so becoming interactable before the
    // release does not make it clickable.
    if (selectable && selectable->IsInteractable()) {
      selectable->SetPressed(true);
      pointer.pressed = selectable;
    }
    // Recorded beside the selectable, so a drag that starts on a button can still scroll the view
    // around it.
    pointer.scroll = Nearest<ScrollRect>(hit->object);
  }
  std::erase_if(Pointers(), [id](const Pointer& q) { return q.id == id; });
  Pointers().push_back(pointer);
}

Pointer* Find(int id) {
  for (auto& p : Pointers())
    if (p.id == id) return &p;
  return nullptr;
}

void Move(Pointer& pointer, Vector2 p) {
  // Crossing the threshold is one-way: the press is dropped, so coming back to the element no
  // longer clicks it. On a 1080x1920 screen it is 0.02 * 1080 = 21.6 pixels.
  if (!pointer.dragging && Vector2::Distance(p, pointer.start) > DragThreshold()) {
    pointer.dragging = true;
    if (auto pressed = pointer.pressed.lock()) pressed->SetPressed(false);
    pointer.pressed.reset();
  }
  if (pointer.dragging && p != pointer.last)
    if (auto scroll = pointer.scroll.lock(); scroll && scroll->IsActiveAndEnabled()) scroll->Drag(p - pointer.last);
  // Updated before the drag begins too, so the first Drag gets only the latest step and the
  // content does not jump by the whole threshold.
  pointer.last = p;
}

void Release(const std::vector<UiNode>& nodes, int id, Vector2 p, bool cancelled) {
  Pointer* pointer = Find(id);
  if (!pointer) return;
  // A release far from the start becomes a drag here even if no move came before it, which clears
  // the press read next.
  Move(*pointer, p);
  auto pressed = pointer->pressed.lock();
  // After this `pointer` no longer points at a valid entry. The locked `pressed` keeps the element
  // alive through OnClick.
  std::erase_if(Pointers(), [id](const Pointer& q) { return q.id == id; });
  if (!pressed) return;
  pressed->SetPressed(false);
  if (cancelled || !pressed->IsInteractable() || SelectableAt(nodes, p) != pressed) return;
  if (Trace::Enabled()) Trace::Emit("ui_click", {{"object", pressed->gameObject()->Path()}});
  pressed->OnClick();
}

}  // namespace

void UiEvents::Process() {
  // Collecting also lays out the layout groups, so it runs every frame.
  const auto nodes = CollectUi();
  for (const Touch& t : Input::Touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        Press(nodes, t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // A pointer without an entry, such as one held down across a Reset, is ignored.
        if (Pointer* p = Find(t.fingerId)) Move(*p, t.position);
        break;
      case TouchPhase::Ended:
        Release(nodes, t.fingerId, t.position, /*cancelled=*/false);
        break;
      case TouchPhase::Canceled:
        Release(nodes, t.fingerId, t.position, /*cancelled=*/true);
        break;
    }
  }
  const Vector2 mouse = Input::MousePosition();
  if (Input::GetMouseButtonDown(0))
    Press(nodes, kMousePointer, mouse);
  else if (Input::GetMouseButtonUp(0))
    Release(nodes, kMousePointer, mouse, /*cancelled=*/false);
  else if (Input::GetMouseButton(0))
    if (Pointer* p = Find(kMousePointer)) Move(*p, mouse);
}

// Drops the presses without clicking; a later release finds no entry and does nothing.
void UiEvents::Reset() { Pointers().clear(); }

}  // namespace engine::ui
