#pragma once

#include <QIcon>

namespace korvane {

// The small cross of a field's clear control, in the skins' glyph colour (lighter under the
// pointer), drawn for 1x and 2x screens.
QIcon ClearFieldIcon();

}  // namespace korvane
