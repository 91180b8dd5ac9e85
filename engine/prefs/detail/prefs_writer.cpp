#include "engine/prefs/detail/prefs_writer.hpp"

#include <utility>

namespace engine {

PrefsWriter::~PrefsWriter() { WaitForAll(); }

void PrefsWriter::Hand(Save save) {
  std::lock_guard lock(_mutex);
  _waiting = std::move(save);
  ++_waitingCount;
  if (_writing) return;
  // The last run's thread has left its loop (it cleared _writing under this lock), so the join
  // does not wait on the lock.
  if (_thread.joinable()) _thread.join();
  _writing = true;
  _thread = std::thread(&PrefsWriter::WriteWaiting, this);
}

void PrefsWriter::WriteWaiting() {
  std::unique_lock lock(_mutex);
  while (_waitingCount > 0) {
    const Save save = std::exchange(_waiting, nullptr);
    const int count = std::exchange(_waitingCount, 0);
    lock.unlock();
    const std::string problem = save();
    lock.lock();
    _finished.insert(_finished.end(), count, problem);
  }
  _writing = false;
  _idle.notify_all();
}

std::vector<std::string> PrefsWriter::WaitForAll() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return !_writing; });
  std::thread ended = std::move(_thread);
  auto finished = std::exchange(_finished, {});
  lock.unlock();
  if (ended.joinable()) ended.join();
  return finished;
}

}  // namespace engine
