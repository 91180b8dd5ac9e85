#include "engine/core/registry.hpp"

#include <unordered_map>

#include "engine/log/log.hpp"

namespace engine {
namespace {

struct RegistryState {
  std::vector<std::unique_ptr<ComponentType>> types;
  std::unordered_map<std::string, ComponentType*> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
};

RegistryState& State() {
  static RegistryState state;
  return state;
}

}  // namespace

void ComponentRegistry::Register(ComponentType type) {
  auto& s = State();
  if (s.byName.count(type.name)) {
    Log::Error("Component type registered twice: " + type.name);
    return;
  }
  auto owned = std::make_unique<ComponentType>(std::move(type));
  s.byName[owned->name] = owned.get();
  s.byType.emplace(owned->type, owned.get());
  s.types.push_back(std::move(owned));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& s = State();
  auto it = s.byName.find(std::string(name));
  return it == s.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto& s = State();
  auto it = s.byType.find(type);
  return it == s.byType.end() ? nullptr : it->second;
}

std::vector<const FieldInfo*> ComponentRegistry::AllFields(const ComponentType& type) {
  std::vector<const FieldInfo*> out;
  if (type.base) {
    if (const auto* base = Find(*type.base)) out = AllFields(*base);
  }
  for (const auto& f : type.fields) out.push_back(&f);
  return out;
}

const FieldInfo* ComponentRegistry::FindField(const ComponentType& type, std::string_view name) {
  for (const auto& f : type.fields)
    if (f.name == name) return &f;
  if (type.base) {
    if (const auto* base = Find(*type.base)) return FindField(*base, name);
  }
  return nullptr;
}

std::string ComponentRegistry::NameOf(const Component& component) {
  if (const auto* t = Find(std::type_index(typeid(component)))) return t->name;
  return component.Object::TypeName();
}

}  // namespace engine
