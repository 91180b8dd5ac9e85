#pragma once
#include <optional>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// What a tween eases with unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for `t` in [0, 1]; exactly 0 at 0 and 1 at 1 for every curve.
//   Back: `amplitude` is the overshoot (1.70158 unless given).
//   Elastic: `amplitude` scales the swing (at least 1) and `period` is the length of one
//     swing in seconds (0.3 of the duration unless given), so the swing keeps its pace
//     whatever the duration.
//   Flash: `amplitude` rounded is the number of flashes (1 unless given): the value runs to
//     the end and back that many times over, ending at the end; In/Out/InOut shape each run
//     like the quad curves.
float Evaluate(Ease ease, float t, float durationSeconds = 1, std::optional<float> amplitude = std::nullopt,
               std::optional<float> period = std::nullopt);

}  // namespace engine
