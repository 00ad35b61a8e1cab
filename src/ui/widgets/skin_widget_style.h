#pragma once

#include <QColor>
#include <QPixmap>
#include <QProxyStyle>
#include <filesystem>

#include "skin/skin.h"

namespace korvane {

// The colours the program's own lists and edits take from a skin: the ground and text of the
// element they are placed at, and the skin's accent for the selection.
struct SkinWidgetColours {
  QColor ground;
  QColor text;
  QColor accent;
  bool operator==(const SkinWidgetColours&) const = default;
};

QColor ToQColor(Rgb color);
// a blended towards b by t (0: a, 1: b).
QColor Mix(const QColor& a, const QColor& b, double t);

// The skin's accent: the colour of its OK button at rest, as the skin sampled it from its
// picture; Qt's highlight colour when the skin has no OK button.
QColor SkinAccent(const TSkin& skin);

// Colours for a widget placed at `element` of `skin`.
SkinWidgetColours ColoursAt(const TSkin& skin, const TSkinButton& element);

// The skin's scroll arrow picture ("scroll_arrow_down.bmp"), its key colour (the pixel at
// (0, height / 2)) made transparent; a null picture when the skin has none.
QPixmap LoadScrollArrowPicture(const std::filesystem::path& skinFolder);

// Scroll bars drawn in the skin's colours: a dark groove, a slim handle that lights up in the
// accent under the pointer, and the skin's arrow picture on the arrow buttons (pointing down on
// the lower one, turned over on the upper one). Without a picture the bar has no arrow buttons.
class SkinScrollStyle final : public QProxyStyle {
 public:
  SkinScrollStyle(SkinWidgetColours colours, QPixmap arrow);

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;

 private:
  SkinWidgetColours colours_;
  QPixmap down_;
  QPixmap up_;
};

// Gives a list or an edit the skin's look: its colours (the accent for the selection), no frame,
// the captions' face.
void ApplySkinColours(QWidget& widget, const SkinWidgetColours& colours);

}  // namespace korvane
