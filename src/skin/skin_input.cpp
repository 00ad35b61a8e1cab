// Mouse processing of a skin: hit zones, their state machine, window drag, the hover timer and the
// event pass.
#include "skin/button_values.h"
#include "skin/skin.h"

namespace korvane {
namespace {

// Must not be 0, because timerId_ uses 0 for "no timer running".
constexpr int kHoverTimerId = 1;
constexpr int kHoverTimerMs = 100;

// Stays true while the thumb holds the press, even when the pointer has left the thumb.
bool DraggingThumb(const TSkinButton& button) {
  return button.IsSlider() && button.PressedZone == &button.Thumb && button.Visible;
}

}  // namespace

void TSkin::ImageMouseEvent(int x, int y) {
  if (!host_.HasImage()) return;  // without an image control no mouse input arrives
  // Foreground and button state are asked from the host at this moment; without an owner the step
  // counts as background.
  ProcessMouse(x, y, host_.HasOwner() && host_.IsForeground(), host_.PrimaryButtonDown());
}

// Runs a mouse step as if the window were in the background with the button up. No zone counts as
// inside then, so hover, down and press end.
void TSkin::ReleaseMouse() {
  ProcessMouse(0, 0, false, false);
}

// Moves one zone through hover, press and click, and returns whether the button needs repainting.
// Down follows the pointer while Pressed lasts as long as the mouse button is held: press, leave
// and return sets Down again, and a release inside then gives Clicked. A release outside clears
// Pressed without a click.
bool TSkin::UpdateZone(TSkinButton& button, HitZone& zone, int x, int y, bool buttonDown, bool foreground) {
  const bool isMain = &zone == &button.MainZone;

  if (&zone == &button.Thumb && DraggingThumb(button) && button.Thumb.Pressed) {
    DragThumb(button, x, y);
    // SliderValueFromPoint is used here only to learn whether the value would change. Keeping the
    // new value would leave the event pass with no change to report.
    const int remembered = button.SliderValue;
    if (SliderValueFromPoint(button, x, y)) {
      // The event pass applies the new value and reports it.
      button.SliderValue = remembered;
      button.Thumb.Clicked = true;
    }
    if (foreground && buttonDown) {
      button.MainZone.Pressed = true;
      // The main zone was updated earlier in this step and marked clicked by the drag branch
      // below. This narrows the mark to steps that change the value.
      button.MainZone.Clicked = button.Thumb.Clicked;
      return true;
    }
  }

  // While one sub-zone holds the press its siblings stand still: pressing SpinUp and sliding onto
  // SpinDown does not hover SpinDown.
  if (button.PressedZone != nullptr && !isMain && &zone != button.PressedZone) return false;

  bool countsInside = false;
  if (DraggingThumb(button)) {
    if (foreground && buttonDown) {
      button.MainZone.Pressed = true;
      button.MainZone.Clicked = true;
      return true;
    }
    // The step that releases the thumb counts as inside wherever the pointer is, so letting go
    // beside the slider still completes the click.
    countsInside = true;
  }

  const bool inside =
      foreground && button.Visible &&
      (countsInside || HitTest(zone, x, y, button.IsSlider() ? &button.Thumb.Bounds : nullptr));
  bool changed = false;
  if (inside) {
    if (!zone.Hover) {
      zone.Hover = true;
      changed = true;
    }
    if (buttonDown) {
      // A check box checked by the window is down without a press (SetChecked): a press still
      // starts here, or the first click after the pointer came straight onto it would be lost.
      if (!zone.Down || !zone.Pressed) {
        changed = changed || !zone.Down;
        zone.Down = true;
        zone.Pressed = true;
      }
    } else if (zone.Down && zone.Pressed) {
      zone.Pressed = false;
      zone.Down = false;
      zone.Clicked = true;
      changed = true;
    }
  } else {
    if (zone.Down || zone.Hover) {
      zone.Down = false;
      zone.Hover = false;
      changed = true;
    }
    if ((!foreground || !buttonDown) && zone.Pressed) zone.Pressed = false;
  }

  if (!isMain) {
    // The main zone never takes this slot: it is updated first and would shut out the sub-zone
    // pressed with it.
    if (button.PressedZone != nullptr) {
      if (button.PressedZone == &zone && !zone.Pressed) button.PressedZone = nullptr;
    } else if (zone.Pressed) {
      button.PressedZone = &zone;
    }
  }
  return changed;
}

bool TSkin::UpdateButton(TSkinButton& button, int x, int y, bool buttonDown, bool foreground) {
  bool changed = UpdateZone(button, button.MainZone, x, y, buttonDown, foreground);
  if (button.Kind == TSkinButtonKind::skSpin) {
    // The call stands left of `||` so that it runs even when `changed` is already true; the other
    // way round, later zones would miss the step.
    changed = UpdateZone(button, button.SpinText, x, y, buttonDown, foreground) || changed;
    changed = UpdateZone(button, button.SpinUp, x, y, buttonDown, foreground) || changed;
    changed = UpdateZone(button, button.SpinDown, x, y, buttonDown, foreground) || changed;
  } else if (button.IsSlider()) {
    const bool thumbChanged = UpdateZone(button, button.Thumb, x, y, buttonDown, foreground);
    // A moving thumb takes the pointer: the track under it loses hover and down.
    const bool trackChanged = thumbChanged ? UpdateZone(button, button.Track, x, y, false, false)
                                           : UpdateZone(button, button.Track, x, y, buttonDown, foreground);
    changed = thumbChanged || trackChanged || changed;
  }
  // ProcessMouse's second loop reads this flag to find the hovered buttons it still has to paint.
  button.Changed = changed;
  return changed;
}

void TSkin::ProcessMouse(int x, int y, bool foreground, bool buttonDown) {
  if (!buttonDown || !foreground) dragging_ = false;
  bool timerRequest = false;

  if (dragging_) {
    // The drag is measured in screen coordinates, since the image moves along with the window. A
    // cursor going from (500,300) to (510,296) moves the owner by (10,-4).
    const Point cursor = host_.CursorPosition();
    if (cursor != dragCursor_) {
      host_.MoveOwner(cursor.X - dragCursor_.X, cursor.Y - dragCursor_.Y);
      dragCursor_ = cursor;
    }
  } else {
    // A pressed button receives the steps alone until its press ends, so the others neither hover
    // nor press meanwhile.
    if (captured_ != nullptr) {
      TSkinButton& button = *captured_;
      if (UpdateButton(button, x, y, buttonDown, foreground)) PaintButton(button);
      if (!button.MainZone.Pressed) captured_ = nullptr;
    } else {
      for (const auto& entry : buttons_) {
        TSkinButton& button = *entry;
        if (UpdateButton(button, x, y, buttonDown, foreground) && !button.MainZone.Hover) {
          button.Changed = false;
          PaintButton(button);
        }
        const HitZone& main = button.MainZone;
        // A button merely hovered needs the timer, which lets TimerTick end the hover once the
        // pointer is off the image.
        if (button.Visible && main.Hover && !main.Clicked && !main.Pressed) timerRequest = true;
        if (captured_ == nullptr && main.Pressed) captured_ = &button;
      }
      // Hovered buttons are drawn after the others.
      for (const auto& entry : buttons_) {
        if (!entry->Changed) continue;
        PaintButton(*entry);
        entry->Changed = false;
      }
      if (foreground && buttonDown && captured_ == nullptr) {
        // A press outside every button drags the window: the skinned windows have no title bar.
        dragging_ = true;
        dragCursor_ = host_.CursorPosition();
        timerRequest = true;
      }
    }
    Present(false);
    RunEventPass(x, y, foreground, buttonDown);
  }

  // Stopping and restarting makes the interval count from the latest mouse step; a step that
  // requests no timer leaves it off.
  if (timerId_ != 0) {
    host_.StopTimer(timerId_);
    timerId_ = 0;
  }
  if (timerRequest) {
    host_.StartTimer(kHoverTimerId, kHoverTimerMs);
    timerId_ = kHoverTimerId;
  }
}

void TSkin::RunEventPass(int x, int y, bool foreground, bool buttonDown) {
  bool releaseAfterPass = false;
  for (const auto& entry : buttons_) {
    TSkinButton& button = *entry;
    if (!button.MainZone.Clicked) continue;
    // Cleared before the handler runs, so a mouse step started from inside the handler does not
    // report this click again.
    button.MainZone.Clicked = false;
    if (!button.Enabled) {
      // The click is dropped with the clicks of its sub-zones: left standing, they would act on
      // the next click of the button once it is enabled again (a click on a spin box's number
      // would step its value).
      button.SpinText.Clicked = false;
      button.SpinUp.Clicked = false;
      button.SpinDown.Clicked = false;
      button.Thumb.Clicked = false;
      button.Track.Clicked = false;
      continue;
    }
    bool fire = false;
    switch (button.Kind) {
      case TSkinButtonKind::skCheck:
        if (button.Group < 0) {
          SetButtonChecked(button, !button.Checked);
          fire = true;
        } else if (!button.Checked) {
          SetButtonChecked(button, true);
          fire = true;
        }
        break;
      case TSkinButtonKind::skSpin: {
        const bool up = button.SpinUp.Clicked;
        const bool down = button.SpinDown.Clicked;
        button.SpinText.Clicked = false;
        button.SpinDown.Clicked = false;
        button.SpinUp.Clicked = false;
        const int before = button.SpinValue;
        // With SpinMax 10 and SpinValue 10, the test 11 <= 10 fails, the value equals `before`,
        // and no event fires.
        if (up && button.SpinValue + 1 <= button.SpinMax)
          SetButtonSpinValue(button, button.SpinValue + 1, u"");
        if (down && button.SpinValue - 1 >= button.SpinMin)
          SetButtonSpinValue(button, button.SpinValue - 1, u"");
        fire = button.SpinValue != before;
        break;
      }
      case TSkinButtonKind::skSlider: {
        const bool thumb = button.Thumb.Clicked;
        const bool track = button.Track.Clicked;
        button.Thumb.Clicked = false;
        button.Track.Clicked = false;
        if (thumb || track) fire = SliderValueFromPoint(button, x, y);
        // A release inside UpdateZone marks the thumb clicked even if the value did not change, so
        // this line is reached then too. While the button is held, DragThumb moves the thumb.
        if (thumb && (!buttonDown || !foreground)) PlaceThumb(button);
        break;
      }
      case TSkinButtonKind::skLevel:
        break;
      default:
        fire = true;
        break;
    }
    if (!fire) continue;
    Repaint(button);
    if (event_) event_(*this, button);
    if (!buttonDown || !foreground) releaseAfterPass = true;
  }
  // Waits until the loop is done, because ReleaseMouse runs an event pass of its own at point 0,0
  // and would use up the clicks of buttons not yet reached.
  if (releaseAfterPass) ReleaseMouse();
}

void TSkin::TimerTick(int id) {
  if (id != kHoverTimerId) return;
  if (host_.HasOwner() && host_.HasImage()) {
    if (host_.PointerOverImage()) return;
    ReleaseMouse();
  }
  // ReleaseMouse normally has stopped the timer already; this also covers a skin left without
  // owner or image.
  if (timerId_ != 0) {
    host_.StopTimer(timerId_);
    timerId_ = 0;
  }
}

}  // namespace korvane
