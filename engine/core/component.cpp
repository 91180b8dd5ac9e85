#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/lifecycle.hpp"
#include "engine/core/registry.hpp"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Lifecycle::EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  auto owner = _gameObject.lock();
  return _enabled && owner && !owner->IsDestroyed() && owner->ActiveInHierarchy();
}

std::shared_ptr<GameObject> Component::gameObject() const {
  auto owner = _gameObject.lock();
  if (!owner || IsDestroyed()) throw MissingReferenceError(TypeName(), _ownerName);
  return owner;
}

std::shared_ptr<Transform> Component::transform() const { return gameObject()->transform(); }

CancellationToken Component::GetCancellationTokenOnDestroy() const {
  auto owner = _gameObject.lock();
  if (!owner) {
    CancellationTokenSource fired;
    fired.Cancel();
    return fired.Token();
  }
  return owner->GetCancellationTokenOnDestroy();
}

std::string Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

}  // namespace engine
