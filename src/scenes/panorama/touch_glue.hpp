#pragma once
#include <functional>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"

class TouchInfo;

// Adds a component's handler to the scene's touch events so that the handler never runs on a
// destroyed component; the returned id removes it again.
class TouchGlue {
 public:
  using Handler = std::function<void(TouchInfo&)>;

  template <class C>
  static int OnTouch(C& self, void (C::*handler)(TouchInfo&)) {
    return AddOnTouch(Bind(self, handler));
  }
  template <class C>
  static int OnSwipe(C& self, void (C::*handler)(TouchInfo&)) {
    return AddOnSwipe(Bind(self, handler));
  }
  template <class C>
  static int OnSwipeMoving(C& self, void (C::*handler)(TouchInfo&)) {
    return AddOnSwipeMoving(Bind(self, handler));
  }
  static void RemoveOnTouch(int id);
  static void RemoveOnSwipe(int id);
  static void RemoveOnSwipeMoving(int id);

  static bool Began(const TouchInfo& t);
  static bool Ended(const TouchInfo& t);
  static int FingerId(const TouchInfo& t);
  static bool IsSwipe(const TouchInfo& t);
  static engine::Vector3 StartWorldPoint(const TouchInfo& t);
  static engine::Vector3 EndWorldPoint(const TouchInfo& t);
  static bool WasOnlyClicked(TouchInfo& t, const engine::Transform& transform);
  // The gesture began over this transform's object.
  static bool BeganOn(const TouchInfo& t, const engine::Transform& transform);

 private:
  template <class C>
  static Handler Bind(C& self, void (C::*handler)(TouchInfo&)) {
    const auto ref = engine::Ref<C>::FromRaw(&self);
    return [ref, handler](TouchInfo& t) {
      if (const auto c = ref.Lock()) ((*c).*handler)(t);
    };
  }
  static int AddOnTouch(Handler h);
  static int AddOnSwipe(Handler h);
  static int AddOnSwipeMoving(Handler h);
};
