#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PREFS
#error "engine/prefs/detail/ is private to engine_prefs: include its public headers (engine/prefs/*.hpp)"
#endif
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes the store's files on a thread of its own, one save after another in the order they
// were handed over, so that no frame waits for the disk. A save still waiting when a newer one
// comes is written by the newer (each holds the whole store), so at most one waits however
// often the game saves while the disk is slow. Only the thread that hands saves over
// hears how they went (WaitForAll): the writer neither logs nor traces.
class PrefsWriter {
 public:
  // Writes one save; returns what went wrong, as the line to log, or nothing.
  using Save = std::function<std::string()>;

  PrefsWriter() = default;
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;
  ~PrefsWriter();

  void Hand(Save save);
  // Waits for every save handed over, then returns what each returned since the last wait,
  // oldest first (a save written by a newer one returns what the newer did).
  std::vector<std::string> WaitForAll();

 private:
  void WriteWaiting();

  std::mutex _mutex;
  std::condition_variable _idle;
  // The save to write next, and how many saves it stands for.
  Save _waiting;
  int _waitingCount = 0;
  std::vector<std::string> _finished;
  bool _writing = false;
  // Started for a run of saves and ended when none waits, so that an idle game (or a
  // forked test) holds no thread.
  std::thread _thread;
};

}  // namespace engine
