#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

// A part of the scene that a component cannot do its work without (an animator, a renderer)
// is missing; the text names the component, its object and the part.
class MissingComponentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checks of the data that level designers give a component.
class SceneData {
 public:
  // A warning "<Type> on '<object path>': <problem>" for data too thin to act on.
  static void Warn(const engine::Component& component, std::string_view problem);
  static std::string Describe(const engine::Component& component);

  // The part when it is there; MissingComponentError when it never was, MissingReferenceError
  // when it has been destroyed.
  template <class T>
  static std::shared_ptr<T> Require(const engine::Ref<T>& part, const engine::Component& owner,
                                    std::string_view partName) {
    if (!part.LockAny())
      throw MissingComponentError(Describe(owner) + ": there is no " + std::string(partName) + " to use");
    return part.Get();
  }
};
