#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"

namespace engine {

// One editor field of a component type: how a scene file sets it and how a copy takes it.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
  std::function<void(Component& copy, const Component& original, const RemapTable&)> copy;
};

template <class C, class M>
FieldInfo Field(std::string name, M C::*member) {
  return {std::move(name),
          [member](Component& c, const nlohmann::json& j, FieldReader& r) {
            FieldCodec<M>::Read(j, static_cast<C&>(c).*member, r);
          },
          [member](Component& copy, const Component& original, const RemapTable& table) {
            auto& dst = static_cast<C&>(copy).*member;
            dst = static_cast<const C&>(original).*member;
            FieldCodec<M>::Remap(dst, table);
          }};
}

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;        // own fields
  std::optional<std::type_index> base;  // a registered base whose fields come first
};

// Component types by name and by C++ type; serves scene loading, copies and lookup by name.
class ComponentRegistry {
 public:
  static void Register(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  // The own fields of the type and of its registered bases, bases first.
  static std::vector<const FieldInfo*> AllFields(const ComponentType& type);
  static const FieldInfo* FindField(const ComponentType& type, std::string_view name);
  // The registered name of a component's dynamic type, or its C++ name when unregistered.
  static std::string NameOf(const Component& component);
};

// Registers a component type at static-initialisation time:
//   static const ComponentRegistration<Cow> registration("CowController", {Field("Speed", &Cow::Speed)});
template <class T, class Base = void>
struct ComponentRegistration {
  ComponentRegistration(std::string name, std::vector<FieldInfo> fields = {}) {
    ComponentType type{std::move(name), std::type_index(typeid(T)), nullptr, std::move(fields), std::nullopt};
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      type.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    }
    if constexpr (!std::is_void_v<Base>) type.base = std::type_index(typeid(Base));
    ComponentRegistry::Register(std::move(type));
  }
};

}  // namespace engine
