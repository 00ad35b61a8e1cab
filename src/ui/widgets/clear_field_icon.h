#pragma once

#include <QIcon>

namespace korvane {

// The small cross of a field's clear control, in the skins' glyph colour (lighter under the
// pointer), drawn for 1x and 2x screens. With `focused` it is framed by the focus mark, a line
// in the accent colour as the skins draw it, for while the control has the keyboard focus.
QIcon ClearFieldIcon(bool focused = false);

}  // namespace korvane
