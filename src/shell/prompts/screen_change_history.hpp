#pragma once
#include <chrono>
#include <string>

// One screen the user entered, and how long they stayed there.
class ScreenChangeHistory {
 public:
  ScreenChangeHistory(std::chrono::system_clock::time_point date, std::string screenName)
      : Date(date), ScreenName(std::move(screenName)) {}

  void SetDuration(std::chrono::system_clock::time_point endDate) {
    DurationInSec = std::chrono::duration<double>(endDate - Date).count();
  }

  std::chrono::system_clock::time_point Date;  // UTC
  std::string ScreenName;
  double DurationInSec = 0;  // 0 while this is the latest entry
};
