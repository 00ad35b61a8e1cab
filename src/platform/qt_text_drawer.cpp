#include "platform/qt_text_drawer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <climits>

namespace korvane {
namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QFont FontFor(const TTextStyle& style) {
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  // Points at 96 pixels per inch, as the windows' captions are laid out.
  font.setPixelSize(std::max(1, (style.PointSize * 96 + 36) / 72));
  font.setBold(style.Bold);
  return font;
}

int AlignmentFlags(const TTextFormat& format) {
  int flags = Qt::TextDontClip;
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
  if (format.SingleLine)
    flags |= Qt::TextSingleLine | (format.VerticalCenter ? Qt::AlignVCenter : Qt::AlignTop);
  else
    flags |= Qt::TextWordWrap | Qt::AlignTop;
  return flags;
}

QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

}  // namespace

TRect QtTextDrawer::Measure(std::u16string_view text, const TRect& rect, const TTextStyle& style,
                            const TTextFormat& format) {
  const QFontMetrics metrics(FontFor(style));
  const QString string = ToQString(text);
  if (format.SingleLine)
    return {rect.Left, rect.Top, rect.Left + metrics.horizontalAdvance(string), rect.Top + metrics.height()};
  const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(rect.Width(), 1), INT_MAX / 2),
                                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, string);
  return {rect.Left, rect.Top, rect.Right, rect.Top + needed.height()};
}

void QtTextDrawer::Draw(Bitmap& target, std::u16string_view text, const TRect& rect, const TTextStyle& style,
                        const TTextFormat& format) {
  if (target.IsEmpty() || text.empty()) return;
  // The image shares the picture's rows (B, G, R, padded to four bytes): no copy either way.
  QImage image(target.Row(0), target.Width(), target.Height(), static_cast<qsizetype>(target.Stride()),
               QImage::Format_BGR888);
  QPainter painter(&image);
  const QFont font = FontFor(style);
  painter.setFont(font);
  painter.setPen(QColor(RedOf(style.Color), GreenOf(style.Color), BlueOf(style.Color)));
  QString string = ToQString(text);
  if (format.SingleLine && format.EndEllipsis)
    string = QFontMetrics(font).elidedText(string, Qt::ElideRight, std::max(rect.Width(), 0));
  painter.drawText(ToQRect(rect), AlignmentFlags(format), string);
}

}  // namespace korvane
