#pragma once

// Holds a running flag set for as long as one run lasts. Cleared on every way out of the run,
// a failure or an abandoned sequence included: a flag left set would silence its object for
// the rest of the scene.
class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : _flag(flag) { _flag = true; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
  ~RunningFlag() { _flag = false; }

 private:
  bool& _flag;
};
