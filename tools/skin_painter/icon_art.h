#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace korvane::painter {

// Draws the named glyph centred in `box` with colour `ink`. Glyphs stand in for words on
// controls that get no caption: window buttons, modifier keys, lighting modes, repeat modes.
// Returns false for a name it does not know.
bool DrawIcon(QPainter& painter, const QRectF& box, const QString& name, const QColor& ink);

// The part of a `side` x `side` box that the named glyph inks, for placing things beside it; an
// empty rectangle for a name it does not know.
QRectF IconInkBounds(const QString& name, int side);

}  // namespace korvane::painter
