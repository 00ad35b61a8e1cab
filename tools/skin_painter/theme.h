/*
 * Turns the skin's palette entries into Qt colours once, so that painting code can hand them
 * straight to pens, brushes and fills. Each constant takes its value from the palette entry of the
 * same name through one conversion, so a colour is changed in the palette and not here.
 */
#pragma once

#include <QColor>

#include "skin/skin_palette.h"

// The colours of the skin set (skin/skin_palette.h) as the painter draws with them.
namespace korvane::painter::theme {

// Only red, green and blue are passed, so QColor's default alpha of 255 applies and the result is
// opaque.
inline QColor ToQColor(skin_palette::Color color) {
  return QColor(color.red, color.green, color.blue);
}

// `inline` lets several source files include these definitions without clashing at link time.
inline const QColor kWindow = ToQColor(skin_palette::kWindow);
inline const QColor kTitleBar = ToQColor(skin_palette::kTitleBar);
inline const QColor kCard = ToQColor(skin_palette::kCard);
inline const QColor kCardEdge = ToQColor(skin_palette::kCardEdge);
inline const QColor kFace = ToQColor(skin_palette::kFace);
inline const QColor kFaceHover = ToQColor(skin_palette::kFaceHover);
inline const QColor kFacePressed = ToQColor(skin_palette::kFacePressed);
inline const QColor kEdge = ToQColor(skin_palette::kEdge);
inline const QColor kFaceDisabled = ToQColor(skin_palette::kFaceDisabled);
inline const QColor kEdgeDisabled = ToQColor(skin_palette::kEdgeDisabled);
inline const QColor kText = ToQColor(skin_palette::kText);
inline const QColor kGlyph = ToQColor(skin_palette::kGlyph);
inline const QColor kGlyphHover = ToQColor(skin_palette::kGlyphHover);
inline const QColor kGlyphDisabled = ToQColor(skin_palette::kGlyphDisabled);
inline const QColor kAccent = ToQColor(skin_palette::kAccent);
inline const QColor kAccentDim = ToQColor(skin_palette::kAccentDim);
inline const QColor kWarn = ToQColor(skin_palette::kWarn);
inline const QColor kFieldGround = ToQColor(skin_palette::kFieldGround);

}  // namespace korvane::painter::theme
