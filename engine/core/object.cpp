/*
 * Hands out instance ids and raises the error for destroyed objects, which names the object by its
 * runtime type.
 */
#include "engine/core/object.hpp"

#include <cxxabi.h>
#include <atomic>
#include <typeinfo>

namespace engine {

InstanceId NextInstanceId() {
  static std::atomic<InstanceId> next{1};
  InstanceId id = next.fetch_add(1);
  // Skips the zero that comes up when the 32-bit counter wraps.
  if (id == 0) id = next.fetch_add(1);
  return id;
}

MissingReferenceError::MissingReferenceError(const std::string& typeName, const std::string& objectName)
    : std::runtime_error("The object of type '" + typeName + "' named '" + objectName +
                         "' has been destroyed but you are still trying to access it.") {}

std::string Object::TypeName() const {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
  // The demangler allocates with malloc, hence free; freeing null is harmless.
  std::free(demangled);
  // Drops the namespace: 'engine::Scene' becomes 'Scene'.
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Object::ThrowIfDestroyed() const {
  if (_destroyed) throw MissingReferenceError(TypeName(), ObjectName());
}

}  // namespace engine
