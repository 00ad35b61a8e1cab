#include "qt/qt_text_drawer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace korvane {
namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::Alignment HorizontalFlag(const TextFormat& format) {
  switch (format.horizontal) {
    case Alignment::Center:
      return Qt::AlignHCenter;
    case Alignment::Right:
      return Qt::AlignRight;
    case Alignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

int AlignmentFlags(const TextFormat& format) {
  int flags = Qt::TextDontClip | static_cast<int>(HorizontalFlag(format));
  if (format.singleLine)
    flags |= Qt::TextSingleLine | (format.verticalCenter ? Qt::AlignVCenter : Qt::AlignTop);
  else
    flags |= Qt::TextWordWrap | Qt::AlignTop;
  return flags;
}

// Blends the coverage (an 8-bit alpha picture) of the rendered text in the colour into the picture, the
// coverage picture's top-left corner at (left, top); what falls outside the picture is skipped.
void BlendCoverage(Bitmap& target, const QImage& coverage, int left, int top, Rgb color) {
  const Rect area = Intersect(target.Bounds(), {left, top, left + coverage.width(), top + coverage.height()});
  if (area.IsEmpty()) return;
  const int channel[3] = {BlueOf(color), GreenOf(color), RedOf(color)};
  for (int y = area.Top; y < area.Bottom; ++y) {
    const uchar* source = coverage.constScanLine(y - top);
    std::uint8_t* pixel = target.Row(y) + static_cast<std::size_t>(area.Left) * 3;
    for (int x = area.Left; x < area.Right; ++x, pixel += 3) {
      const int alpha = source[x - left];
      if (alpha == 0) continue;
      for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<std::uint8_t>(pixel[c] + ((channel[c] - pixel[c]) * alpha + 127) / 255);
    }
  }
}

// Lays out text that wraps as a multi-line edit control breaks it: between words, and inside a
// word that is too long for a line of its own. Line feeds break the line, carriage returns count
// as blanks. Returns the height of all lines.
qreal LayOutWrapped(QTextLayout& layout, int width, Qt::Alignment horizontal) {
  QString text = layout.text();
  for (QChar& c : text) {
    if (c == u'\r')
      c = u' ';
    else if (c == u'\n')
      c = QChar::LineSeparator;
  }
  layout.setText(text);
  QTextOption option(horizontal | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

// Room around the laid-out text for glyph parts that reach beyond their advance.
constexpr int kOverhang = 3;
// Rendered texts kept for the next paint; the windows repaint the same captions again and again.
constexpr std::size_t kMaxCachedTexts = 1024;

}  // namespace

// Fonts and their metrics by pixel size and weight, made once.
struct QtTextDrawer::Fonts {
  struct Entry {
    QFont font;
    QFontMetrics metrics;
  };
  // Points at 96 pixels per inch, as the windows' captions are laid out, times the target's scale.
  static int PixelSize(const TextStyle& style) {
    return std::max(1, (style.pointSize * 96 * std::max(style.scale, 1) + 36) / 72);
  }
  const Entry& For(const TextStyle& style) {
    const int pixels = PixelSize(style);
    const auto key = std::make_pair(pixels, style.bold);
    auto it = entries.find(key);
    if (it == entries.end()) {
      QFont font;
      font.setStyleHint(QFont::SansSerif);
      font.setPixelSize(pixels);
      font.setBold(style.bold);
      it = entries.emplace(key, Entry{font, QFontMetrics(font)}).first;
    }
    return it->second;
  }
  std::map<std::pair<int, bool>, Entry> entries;
};

// A text rendered as coverage, placed relative to the top-left corner of its rectangle.
struct QtTextDrawer::Rendered {
  QImage coverage;
  QPoint offset;
};

QtTextDrawer::QtTextDrawer() : fonts_(std::make_unique<Fonts>()) {}
QtTextDrawer::~QtTextDrawer() = default;

Rect QtTextDrawer::Measure(std::u16string_view text, const Rect& rect, const TextStyle& style,
                           const TextFormat& format) {
  const QFontMetrics& metrics = fonts_->For(style).metrics;
  const QString string = ToQString(text);
  if (format.singleLine)
    return {rect.Left, rect.Top, rect.Left + metrics.horizontalAdvance(string), rect.Top + metrics.height()};
  QTextLayout layout(string, fonts_->For(style).font);
  const qreal height = LayOutWrapped(layout, std::max(rect.Width(), 1), Qt::AlignLeft);
  return {rect.Left, rect.Top, rect.Right, rect.Top + static_cast<int>(std::ceil(height))};
}

// The coverage of the part of `area` (rectangle-relative) that lands on the picture, painted by
// paint with the rectangle's top-left corner at the origin; a null picture when nothing lands on
// it. Captions may be laid out in rectangles far larger than any picture, so nothing is allocated
// before the area is cut to the picture.
namespace {

template <typename Paint>
std::pair<QImage, QPoint> RenderVisible(const QRect& area, const QRect& picture, Paint&& paint) {
  const QRect visible = area.intersected(picture);
  if (visible.isEmpty()) return {};
  QImage rendered(visible.size(), QImage::Format_ARGB32_Premultiplied);
  rendered.fill(Qt::transparent);
  QPainter painter(&rendered);
  painter.setPen(Qt::white);
  painter.translate(-visible.left(), -visible.top());
  paint(painter);
  painter.end();
  // Only the coverage is kept: a quarter of the pixels' bytes, and no paint engine. Taken here
  // rather than by Qt's conversion, which runs on its pool of threads for larger pictures.
  QImage coverage(visible.size(), QImage::Format_Alpha8);
  for (int y = 0; y < rendered.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(rendered.constScanLine(y));
    uchar* to = coverage.scanLine(y);
    for (int x = 0; x < rendered.width(); ++x) to[x] = static_cast<uchar>(qAlpha(from[x]));
  }
  return {std::move(coverage), visible.topLeft()};
}

}  // namespace

const QtTextDrawer::Rendered& QtTextDrawer::Render(std::u16string_view text, const Rect& rect,
                                                   const TextStyle& style, const TextFormat& format,
                                                   const QRect& picture) {
  const int flags = AlignmentFlags(format);
  const QSize size(std::max(rect.Width(), 0), std::max(rect.Height(), 0));
  RenderKey key{ToQString(text), Fonts::PixelSize(style), style.bold,  flags,       format.endEllipsis,
                size.width(),    size.height(),           picture.x(), picture.y(), picture.width(),
                picture.height()};
  if (const auto it = rendered_.find(key); it != rendered_.end()) return it->second;
  if (rendered_.size() >= kMaxCachedTexts) rendered_.clear();

  const Fonts::Entry& entry = fonts_->For(style);
  QString string = std::get<0>(key);
  if (!format.singleLine) {
    QTextLayout layout(string, entry.font);
    LayOutWrapped(layout, std::max(size.width(), 1), HorizontalFlag(format));
    const QRect laid = layout.boundingRect().toAlignedRect().united(QRect(0, 0, 1, 1));
    const int overhang = kOverhang * std::max(style.scale, 1);
    const QRect area = laid.adjusted(-overhang, -overhang, overhang, overhang);
    auto [coverage, offset] =
        RenderVisible(area, picture, [&layout](QPainter& painter) { layout.draw(&painter, {}); });
    return rendered_.emplace(std::move(key), Rendered{std::move(coverage), offset}).first->second;
  }
  if (format.endEllipsis) string = entry.metrics.elidedText(string, Qt::ElideRight, size.width());
  const QRect box(QPoint(0, 0), size);
  // Where the text lands (it may spill over the rectangle: captions are not clipped).
  const QRect laid = entry.metrics.boundingRect(box, flags, string).united(QRect(0, 0, 1, 1));
  const int overhang = kOverhang * std::max(style.scale, 1);
  const QRect area = laid.adjusted(-overhang, -overhang, overhang, overhang);
  auto [coverage, offset] = RenderVisible(area, picture, [&](QPainter& painter) {
    if (string.isEmpty()) return;
    painter.setFont(entry.font);
    painter.drawText(box, flags, string);
  });
  return rendered_.emplace(std::move(key), Rendered{std::move(coverage), offset}).first->second;
}

void QtTextDrawer::Draw(Bitmap& target, std::u16string_view text, const Rect& rect, const TextStyle& style,
                        const TextFormat& format) {
  if (target.IsEmpty() || text.empty()) return;
  const QRect picture(-rect.Left, -rect.Top, target.Width(), target.Height());
  const Rendered& rendered = Render(text, rect, style, format, picture);
  if (rendered.coverage.isNull()) return;
  BlendCoverage(target, rendered.coverage, rect.Left + rendered.offset.x(), rect.Top + rendered.offset.y(),
                style.color);
}

}  // namespace korvane
