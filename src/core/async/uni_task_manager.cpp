#include "src/core/async/uni_task_manager.hpp"

#include "engine/async/task.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"

void UniTaskManager::Start() {
  // Process-wide; each started instance adds one more. The failure itself is dropped.
  engine::UnobservedFailures::AddHandler([](std::exception_ptr) { engine::Log::Info("aaa"); });
}

namespace {
const engine::ComponentRegistration<UniTaskManager> reg("UniTaskManager");
}
