#include "engine/time/frame_pacer.hpp"

#include <algorithm>

namespace engine {

FramePacer::Rest FramePacer::AfterFrame(bool drew, double spentSeconds) {
  _stillFrames = drew ? 0 : std::min(_stillFrames + 1, kStillFramesBeforeResting);
  Rest rest;
  // Never faster than 60 a second, even while events stream in.
  rest.sleepSeconds = std::max(0.0, kFrameSeconds - spentSeconds);
  if (Resting()) rest.waitEventSeconds = std::max(0.0, kRestingFrameSeconds - std::max(spentSeconds, kFrameSeconds));
  return rest;
}

}  // namespace engine
