#pragma once

#include <QPainter>

#include "skin_layout.h"

namespace korvane::painter {

// The four full-window pictures of a skin. The engine copies each control's rectangle out of the
// picture of the control's state, so every picture shows every control in that one state.
enum class ControlState { Normal, Over, Down, Disable };

// Draws one control in one state at its bounds. Returns false for an unknown style.
bool PaintControl(QPainter& painter, const SkinElement& element, ControlState state);

// Styles whose element the configurator hides (places for its own widgets and pictures); they may
// overlap other controls.
bool IsPlaceholderStyle(const QString& style);

}  // namespace korvane::painter
