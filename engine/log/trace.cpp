/*
 * Stamps each record with frame, time and kind and passes it to a single sink, which is either set
 * by the caller or writes to a file opened here. Without a clock both stamps are 0.
 */
#include "engine/log/trace.hpp"

#include <fstream>
#include <memory>

#include "engine/log/log.hpp"

namespace engine {
namespace {

struct TraceState {
  Trace::Sink sink;
  Trace::Clock clock;
  std::unique_ptr<std::ofstream> file;
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

bool Trace::Enabled() { return static_cast<bool>(State().sink); }

void Trace::SetSink(Sink sink) { State().sink = std::move(sink); }

void Trace::SetClock(Clock clock) { State().clock = std::move(clock); }

void Trace::Emit(std::string_view kind, nlohmann::json fields) {
  auto& state = State();
  if (!state.sink) return;
  nlohmann::json line = nlohmann::json::object();
  auto [frame, tMs] = state.clock ? state.clock() : std::pair<long long, double>{0, 0.0};
  line["frame"] = frame;
  line["t_ms"] = tMs;
  line["kind"] = kind;
  // Copied in last, so a field named "frame", "t_ms" or "kind" replaces the stamp.
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  state.sink(line);
}

bool Trace::OpenFile(const std::string& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
  // A failed open leaves any earlier sink and file in use.
  if (!*file) {
    Log::Error("Trace: cannot write " + path);
    return false;
  }
  auto& state = State();
  state.file = std::move(file);
  std::ofstream* out = state.file.get();
  // The sink holds a bare pointer to the stream that `file` owns. Invalid UTF-8 in a string is
  // replaced on writing, where dump would otherwise throw.
  state.sink = [out](const nlohmann::json& line) {
    *out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  };
  return true;
}

void Trace::Close() {
  auto& state = State();
  // The sink goes first, since it points into the file destroyed below.
  state.sink = nullptr;
  if (state.file) state.file->flush();
  state.file.reset();
}

}  // namespace engine
