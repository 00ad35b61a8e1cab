#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "skin/alignment.h"
#include "skin/bitmap.h"
#include "skin/hit_zone.h"

namespace korvane {

class TSkin;
struct TSkinButton;

// What a skinned control is. Every button of a skin file starts as skButton; the access
// operations of TSkin turn it into the others.
enum class TSkinButtonKind : int {
  skButton = 0,   // push button: event on click
  skCheck = 1,    // check box (Group < 0, event on every toggle) or radio button (event when checked)
  skSwatch = 2,   // colour swatch: event on click
  skSpin = 3,     // spin box: event when a click on a half changes SpinValue
  skSlider = 4,   // slider, linear or circular: event whenever a click or drag changes SliderValue
  skLevel = 5,    // level gauge: never an event
  skPicture = 6,  // picture area: never drawn or hit
};

// The handler a skinned window supplies; called after the button has been repainted.
using TSkinButtonEvent = std::function<void(TSkin& skin, TSkinButton& button)>;

// A button's own picture (none when null). Buttons showing the same file share its pixels: a
// page gives a dozen buttons the same picture.
using OwnPicture = std::shared_ptr<const Bitmap>;

// White: the default line colour, the colour key the window shapes cut away, and the colour of the
// windows' captions.
inline constexpr Rgb kWhite = 0xFFFFFF;
// No colour: a caption style without it keeps the button's text colour, and as a line colour it
// draws no needle.
inline constexpr Rgb kNoColor = 0x1FFFFFFF;

// One skinned control, owned by its TSkin. Windows read its fields in their event function and
// change it only through the operations of TSkin.
struct TSkinButton {
  TSkinButton() = default;
  TSkinButton(const TSkinButton&) = delete;  // PressedZone points into the button itself
  TSkinButton& operator=(const TSkinButton&) = delete;

  std::u16string Caption;
  TSkinButtonKind Kind = TSkinButtonKind::skButton;
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  HitZone* PressedZone = nullptr;  // one of the spin or slider zones below, or none
  int Group = -1;
  std::string Name;
  Rgb LineColor = kWhite;
  Rgb TextColor = 0;
  Alignment TextAlign = Alignment::Left;
  int FontSize = 8;
  bool WordWrap = false;
  HitZone MainZone;
  bool Changed = false;
  Rgb SwatchColor = 0;

  int SpinMin = -1;
  int SpinMax = -1;
  int SpinValue = -1;
  bool ShowNumber = true;
  HitZone SpinText;
  HitZone SpinUp;
  HitZone SpinDown;

  int SliderMin = -1;
  int SliderMax = -1;
  int SliderValue = -1;
  bool Reversed = false;
  HitZone Thumb;
  HitZone Track;
  double ThumbAngle = 0.0;  // circular sliders: degrees from the start direction

  int LevelMin = 0;
  int LevelMax = 100;
  int LevelThreshold = 0;
  int LevelValue = -1;
  bool ShowText = false;
  bool LevelReversed = false;

  Rect TextRect;

  OwnPicture OwnNormal;
  OwnPicture OwnOver;
  OwnPicture OwnDown;
  OwnPicture OwnMask;
  Rect ImageRect;

  const Rect& Bounds() const { return MainZone.Bounds; }
  bool IsSlider() const { return Kind == TSkinButtonKind::skSlider; }
};

}  // namespace korvane
