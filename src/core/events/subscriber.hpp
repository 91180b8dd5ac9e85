#pragma once
#include <typeindex>
#include <vector>

namespace Events {

// Common base of every bus subscriber. Each ISubscriber<E> a class implements records E here
// while the object is built, so SubscribeEvent finds every event type without reflection.
class ISubscriberBase {
 public:
  virtual ~ISubscriberBase() = default;
  const std::vector<std::type_index>& SubscribedEventTypes() const { return _eventTypes; }

 protected:
  ISubscriberBase() = default;
  ISubscriberBase(const ISubscriberBase&) = default;
  ISubscriberBase& operator=(const ISubscriberBase&) = default;

 private:
  template <class>
  friend class ISubscriber;
  std::vector<std::type_index> _eventTypes;
};

// Implemented once per event type; the bus calls OnEventHandler on the publisher's thread.
template <class TEventType>
class ISubscriber : public virtual ISubscriberBase {
 public:
  virtual void OnEventHandler(const TEventType& e) = 0;

 protected:
  ISubscriber() { _eventTypes.emplace_back(typeid(TEventType)); }
  ISubscriber(const ISubscriber&) = default;
  ISubscriber& operator=(const ISubscriber&) = default;
  ~ISubscriber() override = default;
};

}  // namespace Events
