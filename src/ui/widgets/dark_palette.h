#pragma once

#include <QPalette>

namespace korvane {

// The skins' ground, card, edge, text and accent colours, for the windows Qt draws itself (the
// colour and file dialogs, the popup menus), so that they sit well beside the skinned ones.
QPalette SkinDarkPalette();

}  // namespace korvane
