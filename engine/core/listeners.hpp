#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers for one event, removable by the id AddListener hands out (functions
// cannot be compared). A handler may add or remove handlers while the event is raised:
// raising walks the list as it was when the raise began, so the change counts from the next
// time.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  int AddListener(Handler handler) {
    const int id = ++_nextId;
    _handlers.emplace_back(id, std::move(handler));
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { _handlers.clear(); }
  std::size_t Count() const { return _handlers.size(); }

  void Invoke(Args... args) const {
    const auto handlers = _handlers;
    for (const auto& [id, handler] : handlers) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> _handlers;
  int _nextId = 0;
};

// A handler that calls `method` on `self` while it lives and does nothing once it is destroyed
// or about to be, so a forgotten removal can never call into a dead component, and a raise
// skips a component whose object an earlier handler of the same raise destroyed.
template <class C, class... Args>
std::function<void(Args...)> BindAlive(C& self, void (C::*method)(Args...)) {
  const auto weak = std::weak_ptr<C>(std::static_pointer_cast<C>(self.shared_from_this()));
  return [weak, method](Args... args) {
    const auto c = weak.lock();
    if (c && !c->IsDestroyRequested()) ((*c).*method)(args...);
  };
}

}  // namespace engine
