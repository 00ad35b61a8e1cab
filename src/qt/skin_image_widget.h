#pragma once

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <functional>

#include "skin/bitmap.h"
#include "skin/skin_button.h"

namespace korvane {

class TSkin;

// The image control of a skin: a child widget that shows the skin's back buffer at its natural
// size and hands every mouse press, move and release to the skin, with the primary button's
// state as the event reports it. It paints straight from the skin's picture, which must outlive
// it or be replaced first: the skin repaints often (every caption, every hover), and a copy each
// time would cost more than all the drawing.
class SkinImageWidget final : public QWidget {
 public:
  struct MouseInput {
    QPoint position;        // in the widget (skin coordinates)
    QPoint globalPosition;  // on the screen
    bool primaryDown;
  };
  using MouseHandler = std::function<void(const MouseInput&)>;

  explicit SkinImageWidget(QWidget* parent);

  void SetMouseHandler(MouseHandler handler) { onMouse_ = std::move(handler); }
  // The skin shown, for the accessibility tree (see skin_accessible.h); null: none.
  void SetSkin(TSkin* skin) { skin_ = skin; }
  TSkin* Skin() const { return skin_; }
  // What a control does, in the window's language: its tooltip, and for a screen reader its
  // description (and its name when it has no caption). The window gives it where it has one; an
  // empty text: none.
  using Describer = std::function<QString(const TSkinButton&)>;
  void SetDescriber(Describer describe) { describe_ = std::move(describe); }
  QString ControlDescription(const TSkinButton& button) const {
    return describe_ ? describe_(button) : QString();
  }
  // What a control without a caption is called, in the window's language (the label beside it,
  // what it does), for a screen reader; the window gives it where it has one.
  void SetNamer(Describer name) { name_ = std::move(name); }
  QString ControlName(const TSkinButton& button) const { return name_ ? name_(button) : QString(); }
  // The control at `position` (widget coordinates) with a description, the one drawn last where
  // several overlap; also one the window has hidden under a widget of its own (a field placed
  // over its element). Null when there is none.
  const TSkinButton* DescribedControlAt(QPoint position) const;
  // Shows the description of the control at globalPosition as its tooltip; false, and any
  // tooltip hidden, when there is none there.
  bool ShowControlToolTip(QPoint globalPosition);
  // Shows this picture from now on and takes its size divided by its scale (pixels per logical
  // pixel); repaints when control is back in the loop. A screen of another device pixel ratio
  // gets the picture drawn to its size, smoothly.
  void ShowPicture(const Bitmap& picture, int scale);
  int PictureScale() const { return scale_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Forward(const QMouseEvent& event);
  // Writes the region's pixels straight into the painter's device when it is a 32-bit image that
  // takes the picture one pixel to one; false (nothing written) otherwise.
  bool CopyToDevice(QPainter& painter, const QRegion& region) const;

  const Bitmap* picture_ = nullptr;
  int scale_ = 1;
  TSkin* skin_ = nullptr;
  Describer describe_;
  Describer name_;
  MouseHandler onMouse_;
};

// The primary button of the pointer: the left one, unless the X server swaps the buttons, in
// which case Qt already reports the physical right button as the left.
bool PrimaryButtonIn(Qt::MouseButtons buttons);

}  // namespace korvane
