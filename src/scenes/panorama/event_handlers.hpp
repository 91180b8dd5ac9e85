#pragma once
#include <functional>
#include <utility>
#include <vector>

// A list of handlers raised together, in the order they were added. A handler is removed by
// the id that Add gave, so owners can drop exactly their own entry when disabled.
template <class... Args>
class EventHandlers {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    _entries.emplace_back(++_lastId, std::move(handler));
    return _lastId;
  }
  void Remove(int id) { std::erase_if(_entries, [id](const auto& e) { return e.first == id; }); }
  bool Empty() const { return _entries.empty(); }

  // Walks a copy, so handlers may add or remove handlers while it runs.
  void Invoke(Args... args) const {
    const auto walk = _entries;
    for (const auto& e : walk) e.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> _entries;
  int _lastId = 0;
};
