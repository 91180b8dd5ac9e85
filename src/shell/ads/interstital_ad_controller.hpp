#pragma once
#include "engine/core/component.hpp"
#include "src/core/events/event_aggregator.hpp"

// In the scene selector: coming back from a game, asks the network in charge for an
// interstitial, when the remote switch allows it.
class InterstitalAdController : public engine::Component {
 public:
  void Start() override;

 private:
  Events::EventAggregator& _eventAggregator = Events::EventAggregator::Instance();
};
