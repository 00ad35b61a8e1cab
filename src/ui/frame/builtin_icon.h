#pragma once

#include <QIcon>

namespace korvane {

// The tray icon built into the program, for when the shipped icon files are not found: the
// program's chevron on a rounded square in the skins' accent colour. Drawn, not read from a file
// or taken from the style (loading the style's icons costs more than the whole icon).
QIcon BuiltInTrayIcon();

}  // namespace korvane
