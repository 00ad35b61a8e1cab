#include "ui/pages/home_page.h"

#include "skin/window_button_names.h"

namespace korvane {

HomePage::HomePage()
    : MainWindowPage({.skinFile = button_names::kHomePageSkinFile,
                      .tab = button_names::kHomePageTab,
                      .tabCaption = LanguageString::HomeBase}) {}

// The page has no buttons, captions or profile values of its own.
void HomePage::Setup(TSkin&) {}
void HomePage::Refresh() {}
void HomePage::ApplyCaptions(TSkin&) {}
void HomePage::HandleEvent(TSkin&, TSkinButton&) {}

}  // namespace korvane
