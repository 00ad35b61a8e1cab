#pragma once

#include <QWidget>
#include <vector>

#include "skin/bitmap.h"

namespace korvane {

// The shape of a top-level window's native X window, in device pixels, through the X shape
// extension: Qt's own window mask takes whole logical pixels, which leaves a shaped edge in steps
// of two device pixels at a ratio of 2.

// The windows are on X11 and its server has the shape extension.
bool X11WindowShapeAvailable();

// Sets the bounding shape of the window's native window to the union of the rectangles (device
// pixels, in the banded order DeviceShape gives them), or removes the shape when there are none.
// False when it cannot be done (see X11WindowShapeAvailable) or the window has no native window
// yet.
bool SetX11WindowShape(const QWidget& window, const std::vector<Rect>& deviceRectangles);

}  // namespace korvane
