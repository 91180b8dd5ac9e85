#pragma once

// Lets the banner rules of the settings see the navigation's quit and unlock panels.
class AdPanelFlags {
 public:
  static void Connect();
};
