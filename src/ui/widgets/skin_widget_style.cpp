/*
 * Turns colours and one bitmap from a skin into Qt palettes and a scroll bar style. ColoursAt
 * reads the colours off the skin's buttons, and LoadScrollArrowPicture yields a pixmap that may be
 * null; SkinScrollStyle is built from such a pair. Whether the pixmap is null decides the bar's
 * layout: with a picture the base style's geometry stands, without one subControlRect works out
 * groove, handle and pages itself, so the bar's width, geometry and painting have to change
 * together. ApplySkinColours is independent of the style and changes just the widget it is given.
 */
#include "ui/widgets/skin_widget_style.h"

#include <QApplication>
#include <QBitmap>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "platform/file_io.h"
#include "skin/window_button_names.h"

namespace korvane {
namespace {

constexpr int kBarWithoutArrows = 10;

QStyle* BaseStyle() {
  // The classic style draws a scroll bar from its parts, so each part can be replaced here.
  return QStyleFactory::create(QStringLiteral("Windows"));
}

}  // namespace

// Blends the red, green and blue fractions one by one; alpha is not carried over, so the result is
// opaque. With black, white and t = 0.28 each channel becomes 0.28, about 71 of 255. t is not
// clamped, so callers keep it within 0 to 1.
QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                          static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                          static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

QColor ToQColor(Rgb color) {
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

// The first button in the skin's order that bears either name decides, even if a later one matches
// too.
QColor SkinAccent(const TSkin& skin) {
  for (const auto& button : skin.Buttons()) {
    if (button->Name == button_names::kOkButton || button->Name == button_names::kDialogOk)
      return ToQColor(button->LineColor);
  }
  return QApplication::palette().color(QPalette::Highlight);
}

// The element's line colour becomes the ground, so the widget blends into the picture around it.
SkinWidgetColours ColoursAt(const TSkin& skin, const TSkinButton& element) {
  return {ToQColor(element.LineColor), ToQColor(element.TextColor), SkinAccent(skin)};
}

// A scroll arrow is a small picture; anything larger is not one.
constexpr std::uintmax_t kMaxScrollArrowBytes = 4u << 20;

// Each failure (no file, not a bitmap, no pixels) ends in a null pixmap, which SkinScrollStyle
// takes as a bar without arrow buttons.
QPixmap LoadScrollArrowPicture(const std::filesystem::path& skinFolder) {
  // Read as every file of the program is, without blocking on a named pipe in its place.
  const auto bytes = ReadFileBytes(skinFolder / "scroll_arrow_down.bmp", kMaxScrollArrowBytes);
  if (!bytes) return {};
  QImage picture;
  picture.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "BMP");
  if (picture.isNull() || picture.width() < 1 || picture.height() < 1) return {};
  // The loop below treats a scan line as 32-bit pixels with alpha, which holds only after this
  // conversion.
  picture = picture.convertToFormat(QImage::Format_ARGB32);
  // Copied before the loop, which clears this very pixel. A height of 1 gives row 0, so the row is
  // in range for any picture that got this far.
  const QRgb key = picture.pixel(0, picture.height() / 2);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // Alpha is masked out of the comparison, so only the colour counts. Every pixel of the key
      // colour goes, inside the arrow as well as around it.
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
  }
  return QPixmap::fromImage(picture);
}

// QProxyStyle takes ownership of the base style handed to it.
SkinScrollStyle::SkinScrollStyle(SkinWidgetColours colours, QPixmap arrow)
    : QProxyStyle(BaseStyle()), colours_(std::move(colours)), down_(std::move(arrow)) {
  // A vertical scale of -1 mirrors the picture, so the skin needs to supply only the downward
  // arrow.
  if (!down_.isNull()) up_ = down_.transformed(QTransform().scale(1, -1));
}

int SkinScrollStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
  // With a picture the bar is exactly as wide as the arrow, so the arrow is never scaled.
  if (metric == PM_ScrollBarExtent) return down_.isNull() ? kBarWithoutArrows : down_.width();
  if (metric == PM_ScrollBarSliderMin) return 16;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int SkinScrollStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
  // The bar's own menu ("Scroll here", ...) would not follow the program's language.
  if (hint == SH_ScrollBar_ContextMenu) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Only a scroll bar without arrow picture gets its own geometry, everything else keeps the base
// style's. The parts are measured along the bar's long side, so one calculation serves both
// orientations.
QRect SkinScrollStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl sub, const QWidget* widget) const {
  const QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
  if (control != CC_ScrollBar || !down_.isNull()) return rect;
  // Without the arrow picture the whole bar is groove.
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (bar == nullptr) return rect;
  switch (sub) {
    case SC_ScrollBarAddLine:
    case SC_ScrollBarSubLine:
      // Empty rectangles leave the arrow buttons no room, so the pages can reach the ends of the
      // bar.
      return {};
    case SC_ScrollBarGroove:
      return bar->rect;
    case SC_ScrollBarSlider: {
      const bool vertical = bar->orientation == Qt::Vertical;
      const int length = vertical ? bar->rect.height() : bar->rect.width();
      const int range = bar->maximum - bar->minimum;
      // The handle's share of the bar is the page's share of the content: length 200, range 300
      // and page step 100 give 200 * 100 / 400 = 50. A page step of 100 in a range of 9900 would
      // give 2, so the minimum of 16 applies. With nothing to scroll the handle fills the bar. The
      // product is taken in long long because it can exceed int.
      const int sliderLength = range <= 0
                                   ? length
                                   : std::max(pixelMetric(PM_ScrollBarSliderMin, option, widget),
                                              static_cast<int>(static_cast<long long>(length) *
                                                               bar->pageStep / (range + bar->pageStep)));
      // The handle travels over what it leaves free: with 50 of 200 taken, position 150 of 0 to
      // 300 starts it at 75.
      const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                length - sliderLength, bar->upsideDown);
      return vertical ? QRect(bar->rect.left(), bar->rect.top() + start, bar->rect.width(), sliderLength)
                      : QRect(bar->rect.left() + start, bar->rect.top(), sliderLength, bar->rect.height());
    }
    case SC_ScrollBarAddPage:
    case SC_ScrollBarSubPage: {
      // Both pages are cut from the handle's rectangle, so the three parts tile the bar without
      // gap or overlap. QRect's bottom and right are the last pixel inside, hence the + 1: a
      // handle from 75 to 124 in a bar of 200 leaves 0 to 74 and 125 to 199.
      const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
      const QRect& all = bar->rect;
      if (bar->orientation == Qt::Vertical) {
        return sub == SC_ScrollBarSubPage
                   ? QRect(all.left(), all.top(), all.width(), slider.top() - all.top())
                   : QRect(all.left(), slider.bottom() + 1, all.width(), all.bottom() - slider.bottom());
      }
      return sub == SC_ScrollBarSubPage
                 ? QRect(all.left(), all.top(), slider.left() - all.left(), all.height())
                 : QRect(slider.right() + 1, all.top(), all.right() - slider.right(), all.height());
    }
    default:
      return rect;
  }
}

void SkinScrollStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  switch (element) {
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage:
      painter->fillRect(option->rect, colours_.ground);
      return;
    case CE_ScrollBarSlider: {
      // The ground goes first because the slim, rounded handle leaves much of the rectangle
      // uncovered.
      painter->fillRect(option->rect, colours_.ground);
      const bool hot = (option->state & (State_MouseOver | State_Sunken)) != 0;
      const QColor handle = hot ? colours_.accent : Mix(colours_.ground, colours_.text, 0.28);
      const bool vertical = (option->state & State_Horizontal) == 0;
      // Cutting 0.3 off both sides leaves the middle 40 percent: a bar 10 wide gets a handle 4
      // wide, with a radius of 2 that makes its ends half circles.
      const QRectF r =
          vertical
              ? QRectF(option->rect).adjusted(option->rect.width() * 0.3, 1, -option->rect.width() * 0.3, -1)
              : QRectF(option->rect)
                    .adjusted(1, option->rect.height() * 0.3, -1, -option->rect.height() * 0.3);
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(Qt::NoPen);
      painter->setBrush(handle);
      const double radius = std::min(r.width(), r.height()) / 2;
      painter->drawRoundedRect(r, radius, radius);
      painter->restore();
      return;
    }
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine: {
      painter->fillRect(option->rect, colours_.ground);
      const QPixmap& picture = element == CE_ScrollBarAddLine ? down_ : up_;
      if (picture.isNull()) return;
      painter->save();
      if ((option->state & State_Enabled) == 0) painter->setOpacity(0.35);
      // QRect::center() rounds down, which the added point makes up for with even sizes: a 16
      // pixel picture in a 16 pixel button lands at 7 - 8 + 1 = 0.
      const QPoint at =
          option->rect.center() - QPoint(picture.width() / 2, picture.height() / 2) + QPoint(1, 1);
      painter->drawPixmap(at, picture);
      painter->restore();
      return;
    }
    case CE_ScrollBarFirst:
    case CE_ScrollBarLast:
      return;
    default:
      QProxyStyle::drawControl(element, option, painter, widget);
  }
}

// Starts from the widget's own palette, so roles not set here keep their colours. Active and
// Inactive get the same values, which keeps the selection's colour when the window loses focus.
void ApplySkinColours(QWidget& widget, const SkinWidgetColours& colours) {
  QPalette palette = widget.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, colours.ground);
    palette.setColor(group, QPalette::Window, colours.ground);
    palette.setColor(group, QPalette::Text, colours.text);
    palette.setColor(group, QPalette::WindowText, colours.text);
    palette.setColor(group, QPalette::Highlight, colours.accent);
    palette.setColor(group, QPalette::HighlightedText, QColor(Qt::white));
  }
  const QColor dimText = Mix(colours.ground, colours.text, 0.4);
  palette.setColor(QPalette::Disabled, QPalette::Base, colours.ground);
  palette.setColor(QPalette::Disabled, QPalette::Window, colours.ground);
  palette.setColor(QPalette::Disabled, QPalette::Text, dimText);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, dimText);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, Mix(colours.ground, colours.accent, 0.45));
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, dimText);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
  // Widgets that are not a QFrame, such as a QLineEdit, are left as they are here.
  if (auto* frame = qobject_cast<QFrame*>(&widget)) frame->setFrameShape(QFrame::NoFrame);
}

}  // namespace korvane
