#include "engine/audio/detail/clip_preloader.hpp"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct Waiting {
  std::string key;
  ClipPreloader::Decode decode;
};

// Shared with the thread; `thread` is the one started last, still to be waited for even once
// it has stopped running.
struct State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Waiting> waiting;
  std::string decoding;  // the key being decoded, empty when none
  std::map<std::string, DecodedClip, std::less<>> decoded;
  SDL_Thread* thread = nullptr;
  bool running = false;

  bool Knows(std::string_view key) const {
    return decoding == key || decoded.contains(key) ||
           std::any_of(waiting.begin(), waiting.end(), [&](const Waiting& w) { return w.key == key; });
  }
};

State& Shared() {
  static State state;
  return state;
}

int Work(void*) {
  State& state = Shared();
  std::unique_lock lock(state.mutex);
  while (!state.waiting.empty()) {
    Waiting next = std::move(state.waiting.front());
    state.waiting.pop_front();
    state.decoding = next.key;
    lock.unlock();
    DecodedClip clip = next.decode();
    lock.lock();
    state.decoded.emplace(std::move(next.key), std::move(clip));
    state.decoding.clear();
    state.changed.notify_all();
  }
  state.running = false;
  return 0;
}

// With the lock held: a thread that has stopped running is about to return, so the wait is short.
void ReapFinished(State& state) {
  if (state.thread && !state.running) {
    SDL_WaitThread(state.thread, nullptr);
    state.thread = nullptr;
  }
}

}  // namespace

void ClipPreloader::Add(std::string key, Decode decode) {
  State& state = Shared();
  const std::lock_guard lock(state.mutex);
  if (state.Knows(key)) return;
  state.waiting.push_back({std::move(key), std::move(decode)});
  if (state.running) return;
  ReapFinished(state);
  state.thread = SDL_CreateThread(Work, "voices", nullptr);
  state.running = state.thread != nullptr;
}

std::optional<DecodedClip> ClipPreloader::Take(std::string_view key) {
  State& state = Shared();
  std::unique_lock lock(state.mutex);
  state.changed.wait(lock, [&] { return state.decoding != key; });
  if (auto it = state.decoded.find(key); it != state.decoded.end()) {
    DecodedClip clip = std::move(it->second);
    state.decoded.erase(it);
    return clip;
  }
  std::erase_if(state.waiting, [&](const Waiting& w) { return w.key == key; });
  return std::nullopt;
}

std::size_t ClipPreloader::Untaken() {
  State& state = Shared();
  const std::lock_guard lock(state.mutex);
  return state.decoded.size();
}

void ClipPreloader::Stop() {
  State& state = Shared();
  std::map<std::string, DecodedClip, std::less<>> untaken;
  {
    std::unique_lock lock(state.mutex);
    state.waiting.clear();
    state.changed.wait(lock, [&] { return state.decoding.empty(); });
    // The thread finds nothing waiting now and stops.
    SDL_Thread* thread = std::exchange(state.thread, nullptr);
    lock.unlock();
    if (thread) SDL_WaitThread(thread, nullptr);
    lock.lock();
    state.running = false;
    untaken = std::exchange(state.decoded, {});
  }
  // Freed outside the lock: freeing a chunk waits for the mixer.
}

}  // namespace engine
