/*
 * Keeps, per event type, a list of registrations that hold their subscribers weakly, and gives
 * publishers a copy of it to walk. Both SubscribeEvent forms end in Register, which files one
 * registration under each event type the subscriber recorded. PublishEvent takes its copy under
 * the lock, calls the handlers without it, then hands the dead entries it met to RemoveDead.
 * Register appends, so walking a list backwards gives the newest first.
 */
#include "src/core/events/event_aggregator.hpp"

#include <algorithm>
#include <stdexcept>

namespace Events {

EventAggregator& EventAggregator::Instance() {
  static EventAggregator instance;
  return instance;
}

std::shared_ptr<ISubscriberBase> EventAggregator::Registration::Live() const {
  auto alive = subscriber.lock();
  // engineObject is a plain pointer, so it may be followed only after lock() has succeeded and
  // `alive` keeps the memory in place.
  if (alive && engineObject && engineObject->IsDestroyed()) return nullptr;
  return alive;
}

void EventAggregator::SubscribeEvent(ISubscriberBase* subscriber) {
  if (!subscriber) throw std::invalid_argument("EventAggregator.SubscribeEvent: null subscriber");
  auto* object = dynamic_cast<engine::Object*>(subscriber);
  if (!object)
    throw std::invalid_argument(
        "EventAggregator.SubscribeEvent: a subscriber that is not an engine object must be passed as a shared_ptr");
  const auto owner = object->weak_from_this().lock();
  if (!owner)
    throw std::invalid_argument("EventAggregator.SubscribeEvent: " + object->TypeName() +
                                " is not owned by a shared_ptr yet; subscribe when it is created or starts");
  // The aliasing constructor shares the engine object's ownership but points at its
  // ISubscriberBase part, so the weak reference expires together with the object.
  Register(std::shared_ptr<ISubscriberBase>(owner, subscriber));
}

void EventAggregator::SubscribeEvent(const std::shared_ptr<ISubscriberBase>& subscriber) {
  if (!subscriber) throw std::invalid_argument("EventAggregator.SubscribeEvent: null subscriber");
  Register(subscriber);
}

void EventAggregator::Register(const std::shared_ptr<ISubscriberBase>& subscriber) {
  auto registration = std::make_shared<const Registration>(
      Registration{subscriber, dynamic_cast<const engine::Object*>(subscriber.get())});
  std::lock_guard lock(_lockSubscriberDictionary);
  for (const auto& type : subscriber->SubscribedEventTypes()) _eventSubscribers[type].push_back(registration);
}

void EventAggregator::UnsubscribeEvent(const ISubscriberBase* subscriber) {
  if (!subscriber) return;
  std::lock_guard lock(_lockSubscriberDictionary);
  for (const auto& type : subscriber->SubscribedEventTypes()) {
    auto& list = _eventSubscribers[type];
    // Only live entries can be this object; dead ones wait for the next publish to clean them.
    std::erase_if(list, [subscriber](const auto& registration) {
      const auto alive = registration->Live();
      return alive && alive.get() == subscriber;
    });
  }
}

EventAggregator::Registrations EventAggregator::CopyOf(std::type_index type) {
  std::lock_guard lock(_lockSubscriberDictionary);
  // operator[] adds an empty list for a type nobody has subscribed to, so this writes to the map
  // and needs the lock even for a lookup.
  return _eventSubscribers[type];
}

void EventAggregator::RemoveDead(std::type_index type, const Registrations& dead) {
  std::lock_guard lock(_lockSubscriberDictionary);
  auto& list = _eventSubscribers[type];
  // Matched by registration pointer, not by subscriber, so entries added since the publisher took
  // its copy stay.
  std::erase_if(list, [&dead](const auto& registration) {
    return std::find(dead.begin(), dead.end(), registration) != dead.end();
  });
}

void EventAggregator::TraceEvent(std::string_view typeName, nlohmann::json fields) {
  engine::Trace::Emit("event", {{"type", typeName}, {"fields", std::move(fields)}});
}

}  // namespace Events
