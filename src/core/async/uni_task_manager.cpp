#include "src/core/async/uni_task_manager.hpp"

#include <memory>

#include "engine/async/task.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"

void UniTaskManager::Start() {
  // One handler for the whole process, however often the scene that holds this loads. The
  // handler owns a marker; once the engine drops its handlers the marker goes, and the next
  // start installs the handler afresh. The failure itself is dropped.
  static std::weak_ptr<const int> installed;
  if (!installed.expired()) return;
  const auto marker = std::make_shared<const int>(0);
  installed = marker;
  engine::UnobservedFailures::AddHandler([marker](std::exception_ptr) { engine::Log::Info("aaa"); });
}

namespace {
const engine::ComponentRegistration<UniTaskManager> registration("UniTaskManager");
}
