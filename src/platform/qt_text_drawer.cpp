#include "platform/qt_text_drawer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

namespace korvane {
namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QFont FontFor(const TTextStyle& style) {
  QFont font;
  // Points at 96 pixels per inch, whatever the screen: the skins are drawn in pixels.
  font.setPixelSize(std::max(1, (style.PointSize * 96 + 36) / 72));
  font.setBold(style.Bold);
  return font;
}

int AlignmentFlags(const TTextFormat& format) {
  int flags = 0;
  switch (format.Horizontal) {
    case TTextFormat::Align::Left:
      flags |= Qt::AlignLeft;
      break;
    case TTextFormat::Align::Center:
      flags |= Qt::AlignHCenter;
      break;
    case TTextFormat::Align::Right:
      flags |= Qt::AlignRight;
      break;
  }
  if (format.SingleLine) {
    flags |= Qt::TextSingleLine | (format.VerticalCenter ? Qt::AlignVCenter : Qt::AlignTop);
  } else {
    flags |= Qt::TextWordWrap | Qt::AlignTop;
  }
  return flags;
}

QRect ToQRect(const TRect& r) {
  return {r.Left, r.Top, r.Width(), r.Height()};
}

}  // namespace

TRect QtTextDrawer::Measure(std::u16string_view text, const TRect& rect, const TTextStyle& style,
                            const TTextFormat& format) {
  const QFontMetrics metrics(FontFor(style));
  const QString s = ToQString(text);
  if (format.SingleLine)
    return {rect.Left, rect.Top, rect.Left + metrics.horizontalAdvance(s), rect.Top + metrics.height()};
  const QRect needed = metrics.boundingRect(QRect(rect.Left, rect.Top, std::max(1, rect.Width()), 1 << 20),
                                            AlignmentFlags(format), s);
  return {rect.Left, rect.Top, rect.Right, rect.Top + needed.height()};
}

void QtTextDrawer::Draw(Bitmap& target, std::u16string_view text, const TRect& rect, const TTextStyle& style,
                        const TTextFormat& format) {
  if (target.IsEmpty() || text.empty()) return;
  // Paints straight into the bitmap's rows (B, G, R bytes, rows padded to four).
  QImage image(target.Row(0), target.Width(), target.Height(), static_cast<qsizetype>(target.Stride()),
               QImage::Format_BGR888);
  QPainter painter(&image);
  const QFont font = FontFor(style);
  painter.setFont(font);
  painter.setPen(QColor(RedOf(style.Color), GreenOf(style.Color), BlueOf(style.Color)));
  QString s = ToQString(text);
  if (format.SingleLine && format.EndEllipsis)
    s = QFontMetrics(font).elidedText(s, Qt::ElideRight, std::max(0, rect.Width()));
  painter.drawText(ToQRect(rect), AlignmentFlags(format) | Qt::TextDontClip, s);
}

}  // namespace korvane
