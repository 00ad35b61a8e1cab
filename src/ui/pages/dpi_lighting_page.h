#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "profile/profile_table.h"
#include "skin/skin.h"
#include "ui/pages/main_window_page.h"

namespace korvane {

// Asks the user for a colour, preset with `initial` (0x00BBGGRR); nothing when cancelled.
using ColorChooser = std::function<std::optional<Rgb>(Rgb initial)>;

// The DPI and lighting page: six DPI levels (on or off, DPI value, colour), the level in use, the
// profile colours, the lighting mode, brightness and breathing speed, and the DPI Indicator
// setting. Every change goes straight into the edited profile (or the setting in memory); the
// window's OK, Apply and resets make it lasting.
class DpiLightingPage final : public MainWindowPage {
 public:
  struct Environment {
    ProfileTable& table;
    // The DPI Indicator setting in memory: above 0 each level lights in its own colour, else the
    // light shows the profile colour.
    std::int32_t& dpiIndicator;
    // The Button page's skin (which shows the light in use too); may be missing.
    std::function<TSkin*()> buttonSkin;
    ColorChooser chooseColor;
    // After the colour dialog: the skins forget the press that opened it.
    std::function<void()> resetSkinStates;
  };

  explicit DpiLightingPage(Environment environment);

  void Setup(TSkin& skin) override;
  // The DPI values, the levels with their colours, the lighting.
  void Refresh() override;
  void ApplyCaptions(TSkin& skin) override;
  void HandleEvent(TSkin& skin, TSkinButton& button) override;

  // Each brings a part of the page in line with the edited profile; nothing without the page's
  // skin.
  void RefreshDpiValues();
  void RefreshDpiLevels();  // ends with RefreshColors
  void RefreshColors();
  void RefreshLightingSwatch();
  // The lighting part of a full refresh: colours, lighting mode, indicator, brightness, breathing.
  void RefreshLighting();

  static void ShowBrightness(TSkin& skin, int level);
  static void ShowBreathingSpeed(TSkin& skin, int level);

  // target: a DPI level 0..5 in DPI colour mode, a profile 0..4 in profile colour mode, anything
  // else the light in use. True when a colour was chosen and stored.
  bool EditColor(int target);

 private:
  bool DpiColorMode() const { return env_.dpiIndicator > 0; }
  TProfileRecord& Edited() { return env_.table.Edited(); }
  Rgb9& ColorToEdit(int target);

  Environment env_;
};

}  // namespace korvane
