/*
 * Sends each log line to stderr, the trace and the subscribed hooks, in that order, each under its
 * own condition. The four level functions all go through Write, and one static state holds the
 * hooks and the echo switches. The stack text goes to the hooks alone.
 */
#include "engine/log/log.hpp"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/log/trace.hpp"

namespace engine {
namespace {

struct HookEntry {
  int id;
  Log::Hook hook;
};

struct LogState {
  std::vector<HookEntry> hooks;
  int nextId = 1;
  bool echo = true;
  bool echoInfo = false;  // the console is for warnings and errors
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogKind kind) {
  switch (kind) {
    case LogKind::Info:
      return "info";
    case LogKind::Warning:
      return "warning";
    case LogKind::Error:
      return "error";
    case LogKind::Exception:
      return "exception";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogKind::Info, text); }
void Log::Warning(std::string_view text) { Write(LogKind::Warning, text); }
void Log::Error(std::string_view text) { Write(LogKind::Error, text); }
void Log::Exception(std::string_view text, std::string_view stack) { Write(LogKind::Exception, text, stack); }

void Log::Write(LogKind kind, std::string_view text, std::string_view stack) {
  auto& state = State();
  if (state.echo && (kind != LogKind::Info || state.echoInfo)) {
    // The view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(kind), static_cast<int>(text.size()), text.data());
  }
  // Asked first so that no JSON is built while tracing is off.
  if (Trace::Enabled()) {
    Trace::Emit("log", {{"level", ToString(kind)}, {"text", std::string(text)}});
  }
  if (state.hooks.empty()) return;
  // A hook may add or remove hooks while the line is dispatched.
  const auto hooks = state.hooks;
  // Hooks take std::string references; the copies are made once for all of them, and not at all
  // when there are none.
  const std::string textCopy(text);
  const std::string stackCopy(stack);
  // Runs over the copy: a hook removed during dispatch still gets this line, and one added gets
  // the next.
  for (const auto& entry : hooks) entry.hook(textCopy, stackCopy, kind);
}

// Ids start at 1 and are not reused, even after ClearHooks, so a stale id cannot remove someone
// else's hook.
int Log::AddHook(Hook hook) {
  auto& state = State();
  state.hooks.push_back({state.nextId, std::move(hook)});
  return state.nextId++;
}

void Log::RemoveHook(int id) {
  auto& hooks = State().hooks;
  std::erase_if(hooks, [id](const HookEntry& e) { return e.id == id; });
}

void Log::ClearHooks() { State().hooks.clear(); }

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

void Log::SetEchoInfo(bool echo) { State().echoInfo = echo; }

}  // namespace engine
