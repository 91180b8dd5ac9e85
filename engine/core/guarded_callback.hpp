#pragma once
#include <exception>
#include <string>

#include "engine/core/component.hpp"
#include "engine/log/log.hpp"

namespace engine {

// Runs one engine callback of a component; a failure is logged and the frame goes on.
template <class F>
void Guarded(const Component& c, const char* callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(std::string(callback) + " of " + c.TypeName() + " on '" + c.ObjectName() + "' failed: " + e.what());
  } catch (...) {
    Log::Exception(std::string(callback) + " of " + c.TypeName() + " on '" + c.ObjectName() + "' failed");
  }
}

}  // namespace engine
