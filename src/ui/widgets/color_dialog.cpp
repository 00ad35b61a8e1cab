#include "ui/widgets/color_dialog.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimer>

#include "ui/widgets/dark_palette.h"

namespace korvane {
namespace {

QColor ToQColor(Rgb color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                static_cast<int>(color >> 16 & 0xFF));
}

Rgb FromQColor(const QColor& color) {
  return static_cast<Rgb>(color.red()) | static_cast<Rgb>(color.green()) << 8 |
         static_cast<Rgb>(color.blue()) << 16;
}

}  // namespace

ColorDialog::ColorDialog(QWidget* owner) : owner_(owner) {}

ColorDialog::~ColorDialog() = default;

void ColorDialog::Prepare() {
  if (next_ != nullptr) return;
  // Built on black, the first of the basic colours: presetting a colour then marks the basic
  // colours as a dialog built on that colour marks them (the colour's own field when it is one of
  // them, else the first).
  next_ = std::make_unique<QColorDialog>(QColor(Qt::black), owner_);
  // Qt's own dialog, so that it takes the palette (a desktop's dialog would not).
  next_->setOption(QColorDialog::DontUseNativeDialog);
  next_->setPalette(SkinDarkPalette());
  // Laid out now as its showing would lay it out, and its widgets told their sizes: the hue and
  // saturation field is drawn for its size here, not while the run opens. The size stays the
  // one the showing takes by itself.
  next_->ensurePolished();
  next_->adjustSize();
  next_->setAttribute(Qt::WA_Resized, false);
  for (QWidget* widget : next_->findChildren<QWidget*>()) {
    if (!widget->testAttribute(Qt::WA_PendingResizeEvent)) continue;
    QResizeEvent resized(widget->size(), QSize());
    QCoreApplication::sendEvent(widget, &resized);
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
}

std::optional<Rgb> ColorDialog::Choose(Rgb initial) {
  Prepare();
  running_ = std::move(next_);
  QColorDialog& dialog = *running_;
  dialog.setCurrentColor(ToQColor(initial));
  const bool chosen = dialog.exec() == QDialog::Accepted;
  const Rgb color = FromQColor(dialog.selectedColor());
  // Without a window manager nobody hands the focus back, and the window's skins would stop
  // reacting.
  if (owner_ != nullptr && owner_->isVisible()) owner_->activateWindow();
  // The shown dialog goes and the next one is built once the events at hand are through.
  running_.release()->deleteLater();
  QTimer::singleShot(0, &queue_, [this] { Prepare(); });
  if (!chosen) return std::nullopt;
  return color;
}

}  // namespace korvane
