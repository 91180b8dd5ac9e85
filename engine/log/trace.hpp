#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The machine-readable trace: one JSON object a line with "frame", "t_ms" and "kind".
// Off unless a sink is set; emitters pay one branch when it is off.
class Trace {
 public:
  using Sink = std::function<void(const nlohmann::json& line)>;
  using Clock = std::function<std::pair<long long, double>()>;  // frame, t_ms

  static bool Enabled();
  static void SetSink(Sink sink);
  static void SetClock(Clock clock);
  static void Emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

  // Opens a JSONL file as the sink. Returns false (and logs) when it cannot be written.
  static bool OpenFile(const std::string& path);
  static void Close();
};

}  // namespace engine
