/*
 * Throws from Update at a fixed interval, using a countdown that frame time reduces. Despite its
 * name the counter holds seconds, and zero means that the next update throws.
 */
#include "src/shell/services/firebase_crashlytics_test_service.hpp"

#include <stdexcept>

#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace {
constexpr float kSecondsBetweenFailures = 20;
}  // namespace

void FirebaseCrashlyticsTestService::Start() { updatesBeforeException = 0; }

void FirebaseCrashlyticsTestService::Update() {
  if (updatesBeforeException > 0) {
    updatesBeforeException -= engine::Time::DeltaTime();
    return;
  }
  // Reset before the throw, which leaves the method at once; otherwise every following frame would
  // throw.
  updatesBeforeException = kSecondsBetweenFailures;
  engine::Log::Info("EX");
  throw std::runtime_error("test exception please ignore");
}

namespace {
const engine::ComponentRegistration<FirebaseCrashlyticsTestService> registration("FirebaseCrashlyticsTestService");
}  // namespace
