#include "ui/widgets/dark_palette.h"

#include <QColor>

namespace korvane {

QPalette SkinDarkPalette() {
  const QColor window(0x12, 0x14, 0x19);
  const QColor card(0x19, 0x1c, 0x23);
  const QColor face(0x23, 0x27, 0x30);
  const QColor field(0x0d, 0x0f, 0x13);
  const QColor text(0xe6, 0xec, 0xf5);
  const QColor dimText(0x6a, 0x72, 0x80);
  const QColor accent(0x1f, 0xd2, 0xf0);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, field);
  palette.setColor(QPalette::AlternateBase, card);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Light, QColor(0x34, 0x3a, 0x46));
  palette.setColor(QPalette::Midlight, QColor(0x2d, 0x33, 0x3f));
  palette.setColor(QPalette::Mid, card);
  palette.setColor(QPalette::Dark, field);
  palette.setColor(QPalette::Shadow, Qt::black);
  palette.setColor(QPalette::Highlight, accent);
  palette.setColor(QPalette::HighlightedText, Qt::black);
  palette.setColor(QPalette::ToolTipBase, card);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, dimText);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, dimText);
  return palette;
}

}  // namespace korvane
