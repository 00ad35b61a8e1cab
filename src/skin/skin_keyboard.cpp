// The keyboard focus of a skin: which button has it, its mark, and the keys that press and step
// the focused button.
#include "skin/button_values.h"
#include "skin/skin.h"
#include "skin/skin_palette.h"

namespace korvane {
namespace {

// Focus is a single pointer, focused_, and its mark is drawn straight into the back buffer over
// the painted button. The covered pixels wait in underMark_ and their position in markPlace_, so
// the mark can be lifted without a repaint. Press and Step change the button's value first and
// then call FireEvent, which repaints before the handler runs.
constexpr Rgb kFocusColor =
    MakeColor(skin_palette::kAccent.red, skin_palette::kAccent.green, skin_palette::kAccent.blue);

}  // namespace

// PaintButton asks this too: a focused button that gets disabled keeps the focus but is painted
// without the mark.
bool TSkin::Focusable(const TSkinButton& button) {
  return button.Visible && button.Enabled && button.Kind != TSkinButtonKind::skLevel &&
         button.Kind != TSkinButtonKind::skPicture;
}

void TSkin::SetFocus(TSkinButton* button) {
  if (button == focused_) return;
  TSkinButton* before = focused_;
  // Must come before focused_ changes, because PaintButton lifts the mark only for the button that
  // focused_ names.
  RemoveFocusMark();
  focused_ = button;
  if (before != nullptr) Repaint(*before);
  if (focused_ != nullptr) Repaint(*focused_);
}

void TSkin::FireEvent(TSkinButton& button) {
  Repaint(button);
  if (event_) event_(*this, button);
}

bool TSkin::PressFocused() {
  return focused_ != nullptr && Press(*focused_);
}

bool TSkin::StepFocused(int step) {
  return focused_ != nullptr && Step(*focused_, step);
}

bool TSkin::Press(TSkinButton& target) {
  TSkinButton* button = &target;
  if (!Focusable(*button)) return false;
  switch (button->Kind) {
    case TSkinButtonKind::skSpin:
    case TSkinButtonKind::skSlider:
      return false;
    case TSkinButtonKind::skCheck:
      if (button->Group < 0) {
        SetButtonChecked(*button, !button->Checked);
      } else {
        // The chosen member of a group stays chosen: the press counts as handled, but no event
        // fires.
        if (button->Checked) return true;
        SetButtonChecked(*button, true);
      }
      break;
    default:
      break;
  }
  FireEvent(*button);
  return true;
}

bool TSkin::Step(TSkinButton& target, int step) {
  TSkinButton* button = &target;
  if (!Focusable(*button)) return false;
  if (button->Kind == TSkinButtonKind::skSpin) {
    const int before = button->SpinValue;
    const int value = before + step;
    // A step past the range is dropped, not clamped: at 9 with a maximum of 10, a step of 5 leaves
    // 9, fires nothing and still returns true.
    if (value >= button->SpinMin && value <= button->SpinMax) SetButtonSpinValue(*button, value, u"");
    if (button->SpinValue != before) FireEvent(*button);
    return true;
  }
  if (button->IsSlider()) {
    const int before = button->SliderValue;
    // A reversed slider runs from its maximum: a step to the right is a step down.
    StoreSliderValue(*button, before + (button->Reversed ? -step : step));
    if (button->SliderValue != before)
      FireEvent(*button);
    else
      Repaint(*button);
    return true;
  }
  return false;
}

void TSkin::RemoveFocusMark() {
  if (markPlace_.IsEmpty()) return;
  Touched();
  // With an empty back buffer there is nothing to restore, and the saved pixels are just dropped.
  if (!backBuffer_.IsEmpty())
    CopyBlock(backBuffer_, markPlace_.Left, markPlace_.Top, underMark_, underMark_.Bounds());
  markPlace_ = {};
  underMark_ = Bitmap();
  changed_ = true;
}

void TSkin::PaintFocusMark(const TSkinButton& button) {
  Touched();
  // A line of one logical pixel just inside the button's rectangle, where every kind paints.
  const Rect place = Intersect(Scaled(button.Bounds()), backBuffer_.Bounds());
  // Inset and line take two logical pixels per side, so at scale 2 a place under 8 pixels gets no
  // mark.
  if (place.Width() < 4 * scale_ || place.Height() < 4 * scale_) return;
  std::optional<Bitmap> under = Bitmap::Create(place.Width(), place.Height());
  if (!under) return;
  // Saved before the lines are drawn; an earlier mark must already be gone, or its pixels would be
  // saved as background.
  CopyBlock(*under, 0, 0, backBuffer_, place);
  underMark_ = std::move(*under);
  markPlace_ = place;
  const int s = scale_;
  const Rect inner{place.Left + s, place.Top + s, place.Right - s, place.Bottom - s};
  backBuffer_.Fill({inner.Left, inner.Top, inner.Right, inner.Top + s}, kFocusColor);
  backBuffer_.Fill({inner.Left, inner.Bottom - s, inner.Right, inner.Bottom}, kFocusColor);
  backBuffer_.Fill({inner.Left, inner.Top, inner.Left + s, inner.Bottom}, kFocusColor);
  backBuffer_.Fill({inner.Right - s, inner.Top, inner.Right, inner.Bottom}, kFocusColor);
}

}  // namespace korvane
