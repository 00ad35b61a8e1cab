#pragma once

#include <QImage>

namespace korvane::painter {

// The slider thumb shared by every skin: a disc on a key colour. The engine takes its transparent
// colour from the pixel at (0, height / 2), which is always key colour here.
QImage ThumbPicture(int scale = 1);

// The tray icon at one size: connected (accent mouse) or unplugged (grey mouse, red slash).
QImage TrayIconPicture(int side, bool connected);

}  // namespace korvane::painter
