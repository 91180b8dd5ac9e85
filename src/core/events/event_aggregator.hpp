#pragma once
#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/log/trace.hpp"
#include "src/core/events/subscriber.hpp"

namespace Events {

// A type the bus carries: it names itself and its fields for the trace.
template <class T>
concept BusEvent = requires(const T& e) {
  { T::TypeName } -> std::convertible_to<std::string_view>;
  { e.Fields() } -> std::same_as<nlohmann::json>;
};

// The process-wide publish/subscribe bus. Subscribers are held weakly; delivery is
// synchronous, newest subscription first, with the handlers called outside the lock.
class EventAggregator {
 public:
  static EventAggregator& Instance();
  EventAggregator(const EventAggregator&) = delete;
  EventAggregator& operator=(const EventAggregator&) = delete;

  // Registers the subscriber for every ISubscriber<E> it implements. The raw form is for
  // engine objects (components pass `this`), which must already be owned by their shared_ptr:
  // subscribe when created or started, not from a constructor. Throws std::invalid_argument
  // otherwise. Subscribing twice delivers every event twice.
  void SubscribeEvent(ISubscriberBase* subscriber);
  void SubscribeEvent(const std::shared_ptr<ISubscriberBase>& subscriber);

  // Removes every live registration of this one object; nothing for null.
  void UnsubscribeEvent(const ISubscriberBase* subscriber);
  void UnsubscribeEvent(const std::shared_ptr<ISubscriberBase>& subscriber) { UnsubscribeEvent(subscriber.get()); }

  // Delivers to the subscribers of ISubscriber<TEventType>, TEventType being the type named
  // here, not the run-time class of the event. A handler's failure propagates and stops the
  // delivery to older subscribers. Subscriptions made during the walk take effect afterwards.
  template <BusEvent TEventType>
  void PublishEvent(const TEventType& eventToPublish) {
    if (engine::Trace::Enabled()) TraceEvent(TEventType::TypeName, eventToPublish.Fields());
    const std::type_index type(typeid(TEventType));
    const Registrations walk = CopyOf(type);
    Registrations dead;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
      const auto subscriber = (*it)->Live();
      if (!subscriber) {
        dead.push_back(*it);
        continue;
      }
      if (auto* handler = dynamic_cast<ISubscriber<TEventType>*>(subscriber.get()))
        handler->OnEventHandler(eventToPublish);
    }
    if (!dead.empty()) RemoveDead(type, dead);
  }

  // Entries for the event type, dead ones not yet cleaned out included (diagnostics, tests).
  template <class TEventType>
  std::size_t RegistrationCount() {
    return CopyOf(typeid(TEventType)).size();
  }

 private:
  // One subscription: a weak reference shared by the lists of all its event types.
  struct Registration {
    std::weak_ptr<ISubscriberBase> subscriber;
    const engine::Object* engineObject;  // set for engine objects, valid while `subscriber` locks
    // The subscriber while it exists; a destroyed engine object counts as gone even while
    // something still holds its memory.
    std::shared_ptr<ISubscriberBase> Live() const;
  };
  using Registrations = std::vector<std::shared_ptr<const Registration>>;

  EventAggregator() = default;
  void Register(const std::shared_ptr<ISubscriberBase>& subscriber);
  Registrations CopyOf(std::type_index type);
  void RemoveDead(std::type_index type, const Registrations& dead);
  static void TraceEvent(std::string_view typeName, nlohmann::json fields);

  std::map<std::type_index, Registrations> _eventSubscribers;
  std::recursive_mutex _lockSubscriberDictionary;
};

}  // namespace Events
