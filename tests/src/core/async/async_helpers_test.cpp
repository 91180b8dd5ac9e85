#include <gtest/gtest.h>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "src/core/async/semaphore_service.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/async/uni_task_manager.hpp"
#include "support/engine_fixture.hpp"

namespace {

using AsyncHelpersTest = testing_support::EngineTest;

engine::Task<> DelayThenMark(int ms, engine::CancellationToken ct, bool* done) {
  auto delay = UniTaskHelper::DelaySmart(ms, ct);
  co_await delay;
  *done = true;
}

TEST_F(AsyncHelpersTest, DelaySmartEndsQuietlyWhenItsTokenFires) {
  engine::CancellationTokenSource source;
  bool done = false;
  auto task = DelayThenMark(500, source.Token(), &done);
  RunFrames(1);  // about 10 ms in, counting from the next frame
  source.Cancel();
  RunFrames(1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(task.IsFaulted());
}

engine::Task<> Step(std::vector<std::string>* journal, std::string name, int frames) {
  journal->push_back(name + " begins");
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  journal->push_back(name + " ends");
}

TEST_F(AsyncHelpersTest, SemaphoreServiceRunsWorkOneAfterAnotherEvenAfterAFailure) {
  std::vector<std::string> journal;
  auto first = SemaphoreService::ExecuteAsync([&] { return Step(&journal, "first", 3); });
  auto failing = SemaphoreService::ExecuteAsync([] { throw std::runtime_error("boom"); });
  auto second = SemaphoreService::ExecuteAsync([&] { return Step(&journal, "second", 1); });
  RunFrames(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"first begins", "first ends", "second begins", "second ends"}));
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_TRUE(second.IsCompleted());
}

engine::Task<> Fail() {
  co_await engine::NextFrame();
  throw std::runtime_error("lost");
}

TEST_F(AsyncHelpersTest, UniTaskManagerSwallowsUnobservedFailuresWithOneLine) {
  std::vector<std::string> info;
  const int hook = engine::Log::AddHook([&](const std::string& text, const std::string&, engine::LogKind kind) {
    if (kind == engine::LogKind::Info) info.push_back(text);
  });
  engine::GameObject::Create("Tasks")->AddComponent<UniTaskManager>();
  RunFrames(1);
  Fail().Forget();
  RunFrames(2);
  engine::Log::RemoveHook(hook);
  EXPECT_EQ(std::count(info.begin(), info.end(), "aaa"), 1);
  EXPECT_FALSE(Logged("lost"));
}

}  // namespace
