#pragma once

#include "skin/skin.h"
#include "ui/pages/main_window_page.h"

namespace korvane {

// The Home page: the picture the window opens on; only the common commands act on it.
class HomePage final : public MainWindowPage {
 public:
  HomePage();

  void Setup(TSkin& skin) override;
  void Refresh() override;
  void ApplyCaptions(TSkin& skin) override;
  void HandleEvent(TSkin& skin, TSkinButton& button) override;
};

}  // namespace korvane
