#pragma once
#include <exception>
#include <string>

#include "engine/core/component.hpp"
#include "engine/log/log.hpp"

namespace engine::physics_detail {

// A failing callback is logged and the step goes on.
template <class F>
void Guarded(Component& c, const char* callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(std::string(callback) + " of " + c.TypeName() + " on '" + c.ObjectName() + "' failed: " + e.what());
  } catch (...) {
    Log::Exception(std::string(callback) + " of " + c.TypeName() + " on '" + c.ObjectName() + "' failed");
  }
}

}  // namespace engine::physics_detail
