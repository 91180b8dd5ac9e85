#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

using InstanceId = std::uint32_t;

// Process-unique and never zero.
InstanceId NextInstanceId();

// Raised on use of a destroyed object's engine state; names the object.
class MissingReferenceError : public std::runtime_error {
 public:
  MissingReferenceError(const std::string& typeName, const std::string& objectName);
};

// Base of every engine object: scene objects, components, transforms, assets.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() : _instanceId(NextInstanceId()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  InstanceId GetInstanceID() const { return _instanceId; }
  // True once the object has been destroyed; its memory lives on while referenced.
  bool IsDestroyed() const { return _destroyed; }
  virtual std::string ObjectName() const { return {}; }
  virtual std::string TypeName() const;
  // Throws MissingReferenceError when destroyed.
  void ThrowIfDestroyed() const;

 protected:
  void MarkDestroyed() { _destroyed = true; }
  friend class Lifecycle;

 private:
  InstanceId _instanceId;
  bool _destroyed = false;
};

// A weak handle: compares equal to null once its object is destroyed, and never keeps it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                       // NOLINT
  Ref(const std::shared_ptr<T>& p) : _p(p) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _p(other.Weak()) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const std::shared_ptr<U>& p) : _p(std::shared_ptr<T>(p)) {}  // NOLINT
  // From a raw engine object that is owned by a shared_ptr.
  static Ref FromRaw(T* raw) {
    if (!raw) return {};
    auto owner = raw->weak_from_this().lock();
    if (!owner) return {};
    return Ref(std::shared_ptr<T>(owner, raw));
  }

  // The object when it is alive, otherwise null.
  std::shared_ptr<T> Lock() const {
    auto s = _p.lock();
    if (s && s->IsDestroyed()) return nullptr;
    return s;
  }
  // The object even when destroyed, as long as memory lives (for identity and errors).
  std::shared_ptr<T> LockAny() const { return _p.lock(); }
  const std::weak_ptr<T>& Weak() const { return _p; }

  explicit operator bool() const { return static_cast<bool>(Lock()); }
  bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return !_p.owner_before(o.Weak()) && !o.Weak().owner_before(_p);
  }

  // Throws MissingReferenceError when the object is gone; the returned pointer keeps it alive
  // for the whole expression.
  std::shared_ptr<T> operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  std::shared_ptr<T> Get() const {
    auto s = _p.lock();
    if (!s) throw MissingReferenceError("Object", "(freed)");
    s->ThrowIfDestroyed();
    return s;
  }

 private:
  std::weak_ptr<T> _p;
};

}  // namespace engine
