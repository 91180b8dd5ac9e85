#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind { Info, Warning, Error, Exception };

// The platform's debug log. Every line goes to stderr (unless muted; info lines only on request), to the trace and to
// every subscribed hook together with its stack text and kind.
class Log {
 public:
  using Hook = std::function<void(const std::string& text, const std::string& stack, LogKind kind)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(std::string_view text, std::string_view stack = {});
  static void Write(LogKind kind, std::string_view text, std::string_view stack = {});

  // Returns an id for RemoveHook. Hooks may add or remove hooks while a line is dispatched.
  static int AddHook(Hook hook);
  static void RemoveHook(int id);
  static void ClearHooks();

  // Quiet keeps stderr clean in tests and benchmarks; hooks and the trace still get every line.
  static void SetEchoToStderr(bool echo);
  // stderr shows warnings and errors; info lines only when asked.
  static void SetEchoInfo(bool echo);
};

const char* ToString(LogKind kind);

}  // namespace engine
