/*
 * Wraps the scheduler's frame-loop delay in a task, with cancellation set to quiet.
 */
#include "src/core/async/uni_task_helper.hpp"

#include "engine/async/scheduler.hpp"

engine::Task<> UniTaskHelper::DelaySmart(int milliseconds, engine::CancellationToken cancellationToken) {
  auto delay = engine::DelayFrame(milliseconds, std::move(cancellationToken), engine::OnCancel::Quiet);
  co_await delay;
}
