#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/core/spawners/time_dispatcher_options.hpp"

class TimeObjectsDispatcher;

// Tunes the timer spawner of its own object with named presets; "Normal" when it starts.
class TimeObjectsConfigApplier : public engine::Component {
 public:
  std::vector<TimeDispatcherOptions> Configs;

  // Copies the first preset named exactly configName into the spawner; an unknown name
  // changes nothing. The running countdown is left as it is.
  void ApplyConfig(const std::string& configName);

  void Start() override;

 private:
  engine::Ref<TimeObjectsDispatcher> _timeObjectsDispatcher;
};
