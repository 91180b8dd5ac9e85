#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

// The components of one kind that are enabled right now, for modules that advance them once a
// frame without walking the scene. Holds them weakly; walks a copy, since advancing one may
// enable or disable others.
template <class T>
class LiveSet {
 public:
  void Add(T& item) {
    auto ref = Ref<T>::FromRaw(&item);
    if (std::find(_items.begin(), _items.end(), ref) == _items.end()) _items.push_back(ref);
  }
  void Remove(T& item) {
    auto ref = Ref<T>::FromRaw(&item);
    std::erase_if(_items, [&](const Ref<T>& r) { return r == ref || r.LockAny() == nullptr; });
  }
  template <class F>
  void ForEachActive(F&& f) const {
    const auto snapshot = _items;
    for (const auto& ref : snapshot)
      if (auto item = ref.Lock(); item && item->IsActiveAndEnabled()) f(*item);
  }
  void Clear() { _items.clear(); }

 private:
  std::vector<Ref<T>> _items;
};

}  // namespace engine
