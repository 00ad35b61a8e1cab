#pragma once

#include "skin/skin.h"

namespace korvane {

// The profile bar of the frame, the Button page and the ADV page: the name labels take no
// clicks, the five profile buttons are radio group `group` (which is then counted on), and the
// commands and profile buttons carry white 8-point captions.
void SetupProfileBar(TSkin& skin, int& group);

}  // namespace korvane
