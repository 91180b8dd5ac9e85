#pragma once

namespace tapfarm::ProcessExit {

// Whether the run may end without closing what the system closes anyway (the display, the
// audio device, the memory): not in a build that checks for leaks as the process ends.
bool LeavesTeardownToTheSystem();

// Ends the process at once once everything the run writes is written: stdout's figures are
// flushed first. Closing the audio device alone waits for SDL to play out its buffers.
[[noreturn]] void Now(int code);

}  // namespace tapfarm::ProcessExit
