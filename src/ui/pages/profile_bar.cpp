/*
 * Prepares the profile bar's labels, radio buttons and command captions on whichever skin it is
 * given. Caption texts are left empty here.
 */
#include "ui/pages/profile_bar.h"

#include <string_view>

#include "skin/window_button_names.h"

namespace korvane {

void SetupProfileBar(TSkin& skin, int& group) {
  skin.SetEnabledList(button_names::kProfileNameLabels, false);
  skin.SetCheckGroups(button_names::kProfileButtons, group);
  // Moves the caller's counter on, so the next group set up with it stays separate.
  ++group;
  for (const std::string_view name : button_names::kProfileBarCommands)
    skin.SetCaptionStyle(name, u"", {.align = Alignment::Center, .fontSize = 8, .color = kWhite});
  for (const std::string_view name : button_names::kProfileButtons)
    skin.SetCaptionStyle(name, u"", {.align = Alignment::Center, .fontSize = 8, .color = kWhite});
}

}  // namespace korvane
