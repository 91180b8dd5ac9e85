#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/shell/prompts/in_app_review_manager.hpp"

// On the quit panel: when the panel first opens after a purposeful walk out, the parental gate
// opens over it, and its right answer launches the store's review.
class InAppReviewController : public engine::Component {
 public:
  engine::Ref<::InAppReviewManager> InAppReviewManager;

  void Awake() override;
};
