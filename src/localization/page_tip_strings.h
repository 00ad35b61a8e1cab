#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "localization/localization.h"

namespace korvane {

// What the controls of the DPI and lighting, ADV and Home pages do, where neither their caption
// nor the label beside them says it, in the three languages of the language strings (a table of
// its own beside the 140 rows). The comment gives the English; %1 and %2 stand for the parts
// filled in.
enum class PageTipString : std::uint8_t {
  LevelInCycle = 0,     // "Checked: level %1 is in the CPI cycle, ..."
  LevelInUse = 1,       // "Level %1 is in use, so it stays in the CPI cycle"
  UseLevel = 2,         // "Use level %1 (%2 CPI) now"
  LevelCpi = 3,         // "CPI of level %1: the arrows change it and make it the level in use"
  LevelColour = 4,      // "Color of level %1 (click to choose)"
  ProfileColour = 5,    // "Color of profile %1 (click to choose)"
  LightColour = 6,      // "The color the light shows now (click to choose)"
  IndicatorSwitch = 7,  // "On: each CPI level lights in its own color. Off: ..."
  BreathingLight = 8,   // "Breathing light (fades in and out)"
  BrightnessStep = 9,   // "Brightness %1 of 4"
  BreathingStep = 10,   // "Breathing speed %1 of 4"
  ReportRate = 11,      // "%1 reports a second: a higher rate is smoother and uses more battery"
  WheelLines = 12,      // "Each wheel notch scrolls the number of lines set here"
  MoreLines = 13,       // "One line more per wheel notch"
  FewerLines = 14,      // "One line less per wheel notch"
  TrailLength = 15,     // "Length of the pointer trails (while they are shown)"
  FollowSwitch = 16,    // "On: while a program below is in front, the mouse takes its profile; ..."
  BindingRow = 17,      // "Click to select this program (for Remove)"
  BindingProfile = 18,  // "The profile the mouse takes while this program is in front (click to choose)"
  SteadyLight = 19,     // "Steady light (always on)"
};
// Every row of the tables, in order, for the tests that look at all of them.
constexpr PageTipString kPageTipStrings[] = {
    PageTipString::LevelInCycle,   PageTipString::LevelInUse,      PageTipString::UseLevel,
    PageTipString::LevelCpi,       PageTipString::LevelColour,     PageTipString::ProfileColour,
    PageTipString::LightColour,    PageTipString::IndicatorSwitch, PageTipString::BreathingLight,
    PageTipString::BrightnessStep, PageTipString::BreathingStep,   PageTipString::ReportRate,
    PageTipString::WheelLines,     PageTipString::MoreLines,       PageTipString::FewerLines,
    PageTipString::TrailLength,    PageTipString::FollowSwitch,    PageTipString::BindingRow,
    PageTipString::BindingProfile, PageTipString::SteadyLight,
};
constexpr std::size_t kPageTipStringCount = 20;

// The text in the language of strings (the one-argument form: the current list); empty before a
// list is chosen, as the language strings are.
std::u16string GetPageTipString(PageTipString text, const StringList& strings);
std::u16string GetPageTipString(PageTipString text);

}  // namespace korvane
