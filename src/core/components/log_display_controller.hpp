#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/text.hpp"

// Shows the log's latest lines on screen for developers. Release builds show nothing: a
// children's game never shows its log.
class LogDisplayController : public engine::Component {
 public:
#ifdef NDEBUG
  static constexpr bool kShowsLog = false;
#else
  static constexpr bool kShowsLog = true;
#endif
  static constexpr int kMaxLines = 50;

  engine::Ref<engine::ui::Text> Text;
  std::string output;  // the latest message
  std::string stack;   // its stack text

  void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogKind type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int _hook = 0;
};
