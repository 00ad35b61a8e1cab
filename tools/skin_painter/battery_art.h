#pragma once

#include <QImage>
#include <QSize>

namespace korvane::painter {

// The battery pictures in the order the battery display indexes them: 0 unknown, 1 empty, then
// one more of six cells lit per picture up to 7, full.
constexpr int kBatteryPictures = 8;
const char* BatteryPictureName(int index);
QImage BatteryPicture(int index, QSize size, int scale = 1);

}  // namespace korvane::painter
