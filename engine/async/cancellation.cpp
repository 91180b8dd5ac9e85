/*
 * Implements callback registration and one-time firing over the state that a source shares with
 * its tokens.
 */
#include "engine/async/cancellation.hpp"

#include <algorithm>

namespace engine {

int CancellationToken::Register(std::function<void()> callback) const {
  if (!_state) return 0;
  if (_state->cancelled) {
    callback();
    return 0;
  }
  // Ids start at 1, leaving 0 free to mean nothing was stored.
  const int id = _state->nextId++;
  _state->callbacks.emplace_back(id, std::move(callback));
  return id;
}

void CancellationToken::Unregister(int id) const {
  if (!_state || id == 0) return;
  std::erase_if(_state->callbacks, [id](const auto& entry) { return entry.first == id; });
}

void CancellationTokenSource::Cancel() {
  if (_state->cancelled) return;
  _state->cancelled = true;
  // Moved out first, so callbacks that call Unregister cannot disturb this loop; entries already
  // taken still run.
  auto callbacks = std::move(_state->callbacks);
  _state->callbacks.clear();
  for (auto& [id, callback] : callbacks) callback();
}

}  // namespace engine
