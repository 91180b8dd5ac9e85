/*
 * A log hook, held from OnEnable to OnDisable, passes each message to HandleLog, which remembers
 * it and adds it to the label, cut to the latest lines.
 */
#include "src/core/components/log_display_controller.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/registry.hpp"

namespace {

// The text without its oldest lines, so that at most `lines` remain.
std::string LastLines(const std::string& text, int lines) {
  // Counts line breaks from the end and returns what follows the one numbered `lines`: "a\nb\nc"
  // with 2 gives "b\nc". Text with fewer breaks comes back whole. `lines` must be at least 1, as 0
  // is never matched and would cut nothing.
  int seen = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '\n' && ++seen == lines) return text.substr(i + 1);
  }
  return text;
}

}  // namespace

void LogDisplayController::OnEnable() {
  // The hook holds a weak pointer, so the log neither keeps this component alive nor calls it once
  // it is gone.
  const auto weak =
      std::weak_ptr<LogDisplayController>(std::static_pointer_cast<LogDisplayController>(shared_from_this()));
  _hook = engine::Log::AddHook([weak](const std::string& message, const std::string& stackTrace, engine::LogKind kind) {
    if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->HandleLog(message, stackTrace, kind);
  });
}

void LogDisplayController::OnDisable() { engine::Log::RemoveHook(_hook); }

void LogDisplayController::HandleLog(const std::string& message, const std::string& stackTrace,
                                     engine::LogKind /*type*/) {
  // These two are kept in every build; only the label below depends on kShowsLog.
  output = message;
  stack = stackTrace;
  if constexpr (!kShowsLog) return;
  const auto label = Text.Lock();
  if (!label) return;
  // The limit counts lines, not messages, so one message of several lines pushes out as many old
  // ones.
  label->SetText(LastLines(label->GetText() + "\n" + message, kMaxLines));
}

namespace {
const engine::ComponentRegistration<LogDisplayController> registration("LogDisplayController",
                                                                       {engine::Field("Text",
                                                                                      &LogDisplayController::Text)});
}  // namespace
