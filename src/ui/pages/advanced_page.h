#pragma once

#include "profile/profile_table.h"
#include "skin/skin.h"
#include "ui/pages/main_window_page.h"

namespace korvane {

// The ADV page: the report rate and the pointer settings of the edited profile (pointer speed,
// enhanced precision, double-click speed, wheel lines or one page, pointer trails). Each change
// goes straight into the edited profile; nothing reaches the mouse or the desktop before the
// window's OK, Apply or a reset.
class AdvancedPage final : public MainWindowPage {
 public:
  explicit AdvancedPage(ProfileTable& table);

  // The profile bar in radio group 0, then the page's own buttons.
  void Setup(TSkin& skin) override;
  // The report rate, then the pointer settings.
  void Refresh() override;
  void ApplyCaptions(TSkin& skin) override;
  void HandleEvent(TSkin& skin, TSkinButton& button) override;

 private:
  void ShowReportRate(TSkin& skin);
  void ShowPointerSettings(TSkin& skin);
  void ShowWheelLines(TSkin& skin, int lines);

  ProfileTable& table_;
};

}  // namespace korvane
