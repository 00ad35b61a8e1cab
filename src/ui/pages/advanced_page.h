#pragma once

#include <functional>

#include "profile/profile_table.h"
#include "skin/skin.h"

namespace korvane {

// The ADV page: the report rate and the pointer settings of the edited profile (pointer speed,
// enhanced precision, double-click speed, wheel lines or one page, pointer trails). Each change
// goes straight into the edited profile; nothing reaches the mouse or the desktop before the
// window's OK, Apply or a reset.
class AdvancedPage {
 public:
  AdvancedPage(ProfileTable& table, std::function<TSkin*()> advSkin);

  // Turns the page's buttons into their kinds, once, after the skin is built and its profile bar
  // set up (radio group 0).
  void SetupAdvPage(TSkin& skin);

  // Both bring the page in line with the edited profile; nothing without the page's skin.
  void ShowReportRate();
  void RefreshAdvPage();

  // The page's own buttons; the window has offered the common commands first.
  void HandleEvent(TSkin& skin, TSkinButton& button);

 private:
  void ShowWheelLines(TSkin& skin, int lines);

  ProfileTable& table_;
  std::function<TSkin*()> advSkin_;
};

}  // namespace korvane
