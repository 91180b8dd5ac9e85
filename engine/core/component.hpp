#pragma once
#include <memory>
#include <string>

#include "engine/async/cancellation.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// A behaviour attached to a scene object. Every callback is optional; see the frame order in
// engine.hpp for when each comes.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  // Lower runs earlier within each per-frame phase; the touch dispatcher runs first.
  virtual int ExecutionOrder() const { return 0; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Inline: the frame's phases and every live-set walk ask it of each component.
  bool IsActiveAndEnabled() const { return _enabled && _ownerLive && !IsDestroyed(); }
  // True once the component or its object is destroyed, or the object or one of its parents
  // is to be destroyed at the end of this frame.
  bool IsDestroyRequested() const;

  // Throw MissingReferenceError once the owner is destroyed or gone.
  std::shared_ptr<GameObject> gameObject() const;
  std::shared_ptr<Transform> transform() const;
  // Null while not attached; never throws.
  std::shared_ptr<GameObject> OwnerOrNull() const { return _gameObject.lock(); }

  template <class T>
  std::shared_ptr<T> GetComponent() const;

  // Fired when the owning object is destroyed.
  CancellationToken GetCancellationTokenOnDestroy() const;

  std::string ObjectName() const override { return _ownerName; }
  std::string TypeName() const override;

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneBuilder;
  friend class Instantiator;
  // Ties the component to its object; keeps the object's transform so that transform() needs
  // no lookup (the transform's own calls check for destruction).
  void BindOwner(const std::shared_ptr<GameObject>& owner);

  std::weak_ptr<GameObject> _gameObject;
  std::shared_ptr<Transform> _transform;
  std::string _ownerName;
  bool _ownerLive = false;  // the owner is active in the hierarchy and not destroyed
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableDelivered = false;  // OnEnable came and OnDisable has not
  bool _pendingStart = false;
  bool _inRunList = false;
};

}  // namespace engine
