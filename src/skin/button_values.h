#pragma once

#include <string_view>

#include "skin/point.h"
#include "skin/skin_button.h"

namespace korvane {

// The value logic of spin boxes, sliders and level gauges, on one button.

// Text area, up half and down half of a spin box, from the main zone.
void MakeSpinZones(TSkinButton& button);
// Track and thumb of a slider, from the main zone; the thumb takes the thumb picture's size when
// it fits the track, else it stays empty (0 x 0) and the slider has no thumb.
void MakeSliderZones(TSkinButton& button, int thumbWidth, int thumbHeight);

// Clamps to [SpinMin, SpinMax] and sets the caption: the number when ShowNumber, else text.
void StoreSpinValue(TSkinButton& button, int value, std::u16string_view text);

// Clamps to [SliderMin, SliderMax], stores it and places the thumb unless it is being dragged.
void StoreSliderValue(TSkinButton& button, int value);
// Places the thumb where SliderValue puts it (on the track, or on the mid circle of a ring).
void PlaceThumb(TSkinButton& button);
// Keeps a thumb of positive size inside the track.
void ClampThumbIntoTrack(TSkinButton& button);
// The value the point (x, y) selects; true when it differs from SliderValue (then it is stored).
bool SliderValueFromPoint(TSkinButton& button, int x, int y);
// Moves a pressed thumb to follow the pointer while the primary button is held.
void DragThumb(TSkinButton& button, int x, int y);
// Centre of a thumb rectangle.
Point ThumbCenter(const Rect& thumb);

// Stores LevelValue and sets the caption: empty without ShowText, "?" for a negative value, else
// the percentage rounded down ("57%").
void StoreLevelValue(TSkinButton& button, int value);
// Percentage of the level gauge's value, rounded down (caption) or up (bar), 0 to 100.
int LevelPercent(const TSkinButton& button, bool roundUp);

}  // namespace korvane
