#pragma once

#include <QColor>
#include <QPalette>

#include "skin/skin_palette.h"

namespace korvane {

// A colour of the skin set as Qt takes it.
QColor PaletteColor(skin_palette::Color color);

// The skins' ground, card, edge, text and accent colours, for the windows Qt draws itself (the
// colour and file dialogs, the popup menus), so that they sit well beside the skinned ones.
QPalette SkinDarkPalette();

}  // namespace korvane
