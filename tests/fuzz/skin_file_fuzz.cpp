// Any text as a skin file: the INI reader, the BUTTONPOS parser and the hit-zone geometry must take
// it without reading outside their buffers, overflowing or dividing by zero.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ini_document.h"
#include "skin/button_values.h"
#include "skin/hit_zone.h"
#include "skin/skin_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  korvane::ButtonLine single;
  if (korvane::ParseButtonLine(text, single) && single.Name.size() > korvane::kMaxButtonNameLength)
    __builtin_trap();
  const korvane::SkinFile file = korvane::ReadSkinFile(korvane::IniDocument::Parse(text));
  for (const korvane::ButtonLine& line : file.Buttons) {
    if (line.Name.empty() || line.Width <= 0 || line.Height <= 0) __builtin_trap();
    const korvane::HitZone zone = korvane::MakeHitZone(line);
    if (zone.Sweep < 0.0 || zone.Sweep > 360.0 || zone.StartAngle < 0.0 || zone.StartAngle > 360.0)
      __builtin_trap();
    const korvane::Rect thumb{zone.Bounds.Left, zone.Bounds.Top, zone.Bounds.Left + 1, zone.Bounds.Top + 1};
    korvane::HitTest(zone, zone.Bounds.Left, zone.Bounds.Top, &thumb);
    korvane::HitTest(zone, line.CenterX, line.CenterY, nullptr);
    korvane::HitTest(zone, line.EndX, line.EndY, nullptr);

    // The value geometry of spin boxes and sliders on the line's zone.
    korvane::TSkinButton button;
    button.MainZone = zone;
    korvane::MakeSpinZones(button);
    button.SpinMin = 0;
    button.SpinMax = line.Width;
    korvane::StoreSpinValue(button, line.Height, u"");
    button.SliderMin = line.StartX;
    button.SliderMax = line.EndX;
    korvane::MakeSliderZones(button, line.Outer, line.Inner);
    korvane::StoreSliderValue(button, line.StartY);
    korvane::SliderValueFromPoint(button, line.EndX, line.EndY);
    button.Thumb.Pressed = true;
    korvane::DragThumb(button, line.CenterX, line.CenterY);
    button.LevelMin = line.StartX;
    button.LevelMax = line.EndY;
    button.ShowText = true;
    korvane::StoreLevelValue(button, line.CenterY);
    korvane::LevelPercent(button, true);
  }
  return 0;
}
