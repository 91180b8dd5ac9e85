#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A handler that calls `method` on `self` while it lives and does nothing once it is destroyed
// or, for an engine object, about to be, so a forgotten removal can never call into a dead
// component, and a raise skips a component whose object an earlier handler of the same raise
// destroyed. `self` is anything shared (std::enable_shared_from_this).
template <class C, class... Args>
std::function<void(Args...)> BindAlive(C& self, void (C::*method)(Args...)) {
  const auto weak = std::weak_ptr<C>(std::static_pointer_cast<C>(self.shared_from_this()));
  return [weak, method](Args... args) {
    const auto c = weak.lock();
    if (!c) return;
    if constexpr (requires { c->IsDestroyRequested(); }) {
      if (c->IsDestroyRequested()) return;
    }
    ((*c).*method)(args...);
  };
}

// Holds one handler in a Listeners list and takes it out when it goes: destroyed, reset or
// assigned over. It may outlive its list (a static event, another object's button); a list
// that is gone has nothing left to take out. Keep it as a member of whatever the handler
// serves, so the handler lasts exactly as long.
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : _remove(std::exchange(other._remove, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _remove = std::exchange(other._remove, {});
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (const auto remove = std::exchange(_remove, {})) remove();
  }
  bool Active() const { return static_cast<bool>(_remove); }

 private:
  template <class... Args>
  friend class Listeners;
  explicit Subscription(std::function<void()> remove) : _remove(std::move(remove)) {}

  std::function<void()> _remove;
};

// A list of handlers for one event. Subscribe hands back the Subscription that owns the
// handler; AddListener is for a handler that lasts as long as the list (the owner's own
// button). A handler may subscribe or unsubscribe handlers while the event is raised: raising
// walks the list as it was when the raise began, so the change counts from the next time.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  Listeners() = default;
  // Subscriptions point at this list: a copy or a move would leave them pointing elsewhere.
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const int id = Add(std::move(handler));
    return Subscription([weak = std::weak_ptr<Entries>(_entries), id] {
      if (const auto entries = weak.lock()) Erase(*entries, id);
    });
  }
  // The handler bound to a component through BindAlive.
  template <class C, class... MethodArgs>
  [[nodiscard]] Subscription Subscribe(C& self, void (C::*method)(MethodArgs...)) {
    return Subscribe(Handler(BindAlive(self, method)));
  }

  void AddListener(Handler handler) { Add(std::move(handler)); }
  void RemoveAllListeners() { _entries->clear(); }
  std::size_t Count() const { return _entries->size(); }

  void Invoke(Args... args) const {
    const auto handlers = *_entries;
    for (const auto& [id, handler] : handlers) handler(args...);
  }

 private:
  using Entries = std::vector<std::pair<int, Handler>>;

  int Add(Handler handler) {
    const int id = ++_nextId;
    _entries->emplace_back(id, std::move(handler));
    return id;
  }
  static void Erase(Entries& entries, int id) {
    std::erase_if(entries, [id](const auto& entry) { return entry.first == id; });
  }

  std::shared_ptr<Entries> _entries = std::make_shared<Entries>();
  int _nextId = 0;
};

}  // namespace engine
