#pragma once

#include <QWidget>
#include <optional>

#include "skin/bitmap.h"

namespace korvane {

// Qt's colour dialog, modal over owner, in the dark colours of the skins, preset with initial
// (0x00BBGGRR). Gives the activation back to owner when it closes. Nothing when cancelled.
std::optional<Rgb> ChooseColor(QWidget* owner, Rgb initial);

}  // namespace korvane
