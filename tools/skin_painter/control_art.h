#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <optional>
#include <string>

#include "skin_layout.h"

namespace korvane::painter {

// The four full-window pictures of a skin. The engine copies each control's rectangle out of the
// picture of the control's state, so every picture shows every control in that one state.
enum class ControlState { Normal, Over, Down, Disable };

// Draws one control in one state at its bounds. Returns false for an unknown style.
bool PaintControl(QPainter& painter, const SkinElement& element, ControlState state);

// A radio face that carries its own label beside its icon ("radio, ICON, LABEL"), for buttons the
// windows give no caption: the icon and the label side by side, centred together, on the label's
// baseline the icon's bottom, all clear of the accent bar the chosen state draws along the bottom.
struct LabelledFace {
  QRectF room;   // the part of the face the icon and the label may use
  QRectF icon;   // the box the icon is drawn in
  QRectF ink;    // the part of that box the icon inks
  QRectF label;  // the label's line: its advance wide, ascent plus descent high
  qreal baseline = 0;
};

// The layout of a labelled radio face; nullopt for any other control.
std::optional<LabelledFace> LabelledFaceOf(const SkinElement& element);

// What keeps a control's painted label from being read whole: its icon is unknown, or the icon and
// the label do not fit the face's room together. Empty when they fit, or when there is no label.
std::string LabelProblem(const SkinElement& element);

// Painted labels are set like the windows' captions: the sans-serif face at 8 points (96 dpi).
QFont LabelFont();
QColor LabelColour(ControlState state);

// Styles whose element the configurator hides (places for its own widgets and pictures); they may
// overlap other controls.
bool IsPlaceholderStyle(const QString& style);

}  // namespace korvane::painter
