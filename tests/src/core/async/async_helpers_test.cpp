/*
 * Checks three async helpers on the engine's frame loop: a delay that ends without an error on
 * cancellation, a gate that runs work one at a time, and a manager that takes up failures nobody
 * observed. The coroutines write to a journal or a flag owned by the test, which steps frames and
 * then compares what was written. They reach those locals by pointer, so a task must not outlive
 * its test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "src/core/async/semaphore_service.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/async/uni_task_manager.hpp"
#include "support/engine_fixture.hpp"

namespace {

using AsyncHelpersTest = testing_support::EngineTest;

// The flag is set after the await, so it stays false if the delay throws on cancellation.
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
  // Two frames are far short of the 500 ms, so only the cancellation can have ended the delay.
  EXPECT_TRUE(done);
  EXPECT_FALSE(task.IsFaulted());
}

// The name is taken by value, because the coroutine still reads it after its suspensions, when a
// temporary passed by reference would be gone.
engine::Task<> Step(std::vector<std::string>* journal, std::string name, int frames) {
  journal->push_back(name + " begins");
  for (int i = 0; i < frames; ++i) {
    auto next = engine::NextFrame();
    co_await next;
  }
  journal->push_back(name + " ends");
}

TEST_F(AsyncHelpersTest, SemaphoreServiceRunsWorkOneAfterAnotherEvenAfterAFailure) {
  std::vector<std::string> journal;
  auto first = SemaphoreService::ExecuteAsync([&] { return Step(&journal, "first", 3); });
  // This lambda is no coroutine: it throws on the call itself, before there is a task to await,
  // and the gate must still turn that into a faulted task and free the permit.
  auto failing = SemaphoreService::ExecuteAsync([] { throw std::runtime_error("boom"); });
  auto second = SemaphoreService::ExecuteAsync([&] { return Step(&journal, "second", 1); });
  RunFrames(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"first begins", "first ends", "second begins", "second ends"}));
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_TRUE(second.IsCompleted());
}

// Every kind of task a service may hand the gate: each holds the permit to its end, gives its
// result back and passes its failure on.
template <class TaskType, class Value>
struct WorkKind {
  using Task = TaskType;
  // 7 becomes true for the bool kind and stays 7 for int.
  static Value Result() { return static_cast<Value>(7); }
};
template <class TaskType>
struct WorkKind<TaskType, void> {
  using Task = TaskType;
  static void Result() {}
};

template <class Kind>
typename Kind::Task Work(std::vector<std::string>* journal, bool fail) {
  journal->push_back("work begins");
  for (int i = 0; i < 3; ++i) {
    auto next = engine::NextFrame();
    co_await next;
  }
  if (fail) throw std::runtime_error("work failed");
  journal->push_back("work ends");
  // A promise type offers either a plain or a valued co_return, so the branch that does not suit
  // the kind must not be compiled.
  if constexpr (std::is_void_v<decltype(Kind::Result())>)
    co_return;
  else
    co_return Kind::Result();
}

template <class Kind>
class SemaphoreServiceKindTest : public testing_support::EngineTest {};

using WorkKinds = ::testing::Types<WorkKind<engine::Task<>, void>, WorkKind<engine::StandardTask<>, void>,
                                   WorkKind<engine::Task<bool>, bool>, WorkKind<engine::StandardTask<int>, int>>;
TYPED_TEST_SUITE(SemaphoreServiceKindTest, WorkKinds);

TYPED_TEST(SemaphoreServiceKindTest, HoldsThePermitUntilTheWorkEndsAndHandsBackItsResult) {
  std::vector<std::string> journal;
  auto work = SemaphoreService::ExecuteAsync([&] { return Work<TypeParam>(&journal, false); });
  auto next = SemaphoreService::ExecuteAsync([&] { journal.push_back("next"); });
  this->RunFrames(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"work begins", "work ends", "next"}));
  ASSERT_TRUE(work.IsCompleted());
  if constexpr (std::is_void_v<decltype(TypeParam::Result())>)
    work.Result();
  else
    EXPECT_EQ(work.Result(), TypeParam::Result());
}

// The throw comes before the work's last journal entry, so only "next" may follow the beginning.
TYPED_TEST(SemaphoreServiceKindTest, PassesTheWorksFailureOnAndStillFreesThePermit) {
  std::vector<std::string> journal;
  auto work = SemaphoreService::ExecuteAsync([&] { return Work<TypeParam>(&journal, true); });
  auto next = SemaphoreService::ExecuteAsync([&] { journal.push_back("next"); });
  this->RunFrames(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"work begins", "next"}));
  ASSERT_TRUE(work.IsFaulted());
  EXPECT_THROW(work.Result(), std::runtime_error);
}

engine::Task<> Fail() {
  // Suspending first lets Forget detach the task before it fails.
  co_await engine::NextFrame();
  throw std::runtime_error("lost");
}

TEST_F(AsyncHelpersTest, UniTaskManagerSwallowsUnobservedFailuresWithOneLineHoweverOftenItsSceneLoads) {
  std::vector<std::string> info;
  const int hook = engine::Log::AddHook([&](const std::string& text, const std::string&, engine::LogKind kind) {
    if (kind == engine::LogKind::Info) info.push_back(text);
  });
  for (int visit = 0; visit < 3; ++visit) {
    engine::SceneManager::CreateEmptyScene("Visit");
    engine::GameObject::Create("Tasks")->AddComponent<UniTaskManager>();
    RunFrames(1);
  }
  Fail().Forget();
  RunFrames(2);
  engine::Log::RemoveHook(hook);
  // Three managers were created, yet the line may appear only once.
  EXPECT_EQ(std::count(info.begin(), info.end(), "aaa"), 1);
  EXPECT_FALSE(Logged("lost"));
}

}  // namespace
