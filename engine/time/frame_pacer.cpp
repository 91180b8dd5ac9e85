#include "engine/time/frame_pacer.hpp"

#include <algorithm>

namespace engine {

FramePacer::Rest FramePacer::AfterFrame(bool drew, double spentSeconds, double dueInSeconds) {
  _stillFrames = drew ? 0 : std::min(_stillFrames + 1, kStillFramesBeforeResting);
  Rest rest;
  // Never faster than 60 a second, even while events stream in.
  rest.minFrameSeconds = kFrameSeconds;
  if (Resting()) {
    const double frameEnd = std::clamp(spentSeconds + dueInSeconds, kFrameSeconds, kLongestRestSeconds);
    rest.waitEventSeconds = std::max(0.0, frameEnd - spentSeconds);
  }
  return rest;
}

}  // namespace engine
