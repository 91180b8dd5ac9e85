#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

// The failure a cancelled wait raises (unless its caller asked to end quietly).
class OperationCanceledError : public std::runtime_error {
 public:
  OperationCanceledError() : std::runtime_error("The operation was canceled.") {}
};

namespace detail {
struct CancellationState {
  bool cancelled = false;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void()>>> callbacks;
};
}  // namespace detail

// A token that never fires when default-constructed.
class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

  bool IsCancellationRequested() const { return _state && _state->cancelled; }
  bool CanBeCanceled() const { return static_cast<bool>(_state); }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledError();
  }

  // Runs `callback` when the token fires (at once when it has fired). Returns an id for
  // Unregister, or 0 when the callback ran at once or can never run.
  int Register(std::function<void()> callback) const;
  void Unregister(int id) const;

  static CancellationToken None() { return {}; }

 private:
  std::shared_ptr<detail::CancellationState> _state;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}
  CancellationToken Token() const { return CancellationToken(_state); }
  bool IsCancellationRequested() const { return _state->cancelled; }
  // Fires once; callbacks run synchronously, in registration order.
  void Cancel();

 private:
  std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
