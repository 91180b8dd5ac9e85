/*
 * Asks the platform to pin or unpin the app and turns its result into a bool, logging a failure.
 */
#include "src/shell/lock/lock_task_mode.hpp"

#include "engine/log/log.hpp"
#include "engine/platform/screen_pinning.hpp"

namespace {

bool Report(const engine::ScreenPinning::Result& result) {
  if (result) return true;
  LockTaskMode::ErrorMsg = result.error;
  engine::Log::Error("LockTaskMode: " + result.error);
  return false;
}

}  // namespace

bool LockTaskMode::Lock() {
  // Cleared before the attempt, as Report writes it only on failure.
  ErrorMsg.clear();
  return Report(engine::ScreenPinning::Pin());
}

bool LockTaskMode::Unlock() {
  ErrorMsg.clear();
  return Report(engine::ScreenPinning::Unpin());
}
