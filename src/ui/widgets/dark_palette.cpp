/*
 * Translates the skin's colour constants into a QPalette for windows that Qt paints.
 * SkinDarkPalette assigns the general roles first and then overrides the text roles of disabled
 * widgets, and that order has to stay.
 */
#include "ui/widgets/dark_palette.h"

namespace korvane {

QColor PaletteColor(skin_palette::Color color) {
  // Without a fourth argument QColor is fully opaque.
  return QColor(color.red, color.green, color.blue);
}

QPalette SkinDarkPalette() {
  namespace colors = skin_palette;
  const QColor card = PaletteColor(colors::kCard);
  const QColor field = PaletteColor(colors::kFieldGround);
  const QColor text = PaletteColor(colors::kGlyphHover);
  const QColor dimText = PaletteColor(colors::kTextDisabled);
  QPalette palette;
  // Without a colour group setColor writes the active, inactive and disabled colours alike.
  palette.setColor(QPalette::Window, PaletteColor(colors::kWindow));
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, field);
  palette.setColor(QPalette::AlternateBase, card);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, PaletteColor(colors::kFace));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Light, PaletteColor(colors::kEdge));
  palette.setColor(QPalette::Midlight, PaletteColor(colors::kFaceHover));
  palette.setColor(QPalette::Mid, card);
  palette.setColor(QPalette::Dark, field);
  palette.setColor(QPalette::Shadow, Qt::black);
  palette.setColor(QPalette::Highlight, PaletteColor(colors::kAccent));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  palette.setColor(QPalette::ToolTipBase, card);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, dimText);
  // Must follow the assignments above, which also wrote the disabled group: moved before them, the
  // dim text would be overwritten and disabled widgets would look enabled.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, dimText);
  return palette;
}

}  // namespace korvane
