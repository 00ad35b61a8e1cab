#include "profile/factory_defaults.h"

#include <array>
#include <string>

#include "platform/pointer_system.h"
#include "profile/function_records.h"

namespace korvane {
namespace {

constexpr std::array<Rgb9, kProfileCount> kProfileColors = {{
    {9, 9, 0},
    {0, 9, 0},
    {0, 9, 9},
    {9, 0, 9},
    {9, 0, 0},
}};

constexpr std::array<TDpiLevel, kDpiLevelCount> kFactoryDpiLevels = {{
    {1, {9, 0, 0}, 0},
    {1, {9, 4, 0}, 1},
    {1, {9, 9, 0}, 2},
    {1, {0, 9, 0}, 3},
    {1, {0, 0, 9}, 4},
    {1, {0, 9, 9}, 5},
}};

constexpr std::array<std::size_t, kButtonCount> kFactoryButtons = {
    kRecordClick,    kRecordRightClick, kRecordMiddleButton, kRecordCpiDown, kRecordCpiUp,
    kRecordDisable,  kRecordDisable,    kRecordDisable,      kRecordDisable, kRecordDisable,
    kRecordBackward, kRecordForward,    kRecordCpiCycle,
};

}  // namespace

TProfileRecord FactoryProfile(std::size_t p) {
  TProfileRecord r;
  r.ReportRate = static_cast<std::uint8_t>(ReportRateCode::Hz500);
  r.ActiveDpiLevel = 2;
  r.MotionWakeup = 0;
  r.BatteryLowLevel = 2;
  r.BreathingMode = 1;
  r.BreathingSpeed = 2;
  r.Brightness = 2;
  r.DpiLevels = kFactoryDpiLevels;
  r.ProfileColor = kProfileColors.at(p);
  for (std::size_t j = 0; j < kButtonCount; ++j) {
    ApplyFunctionRecord(r.ButtonSlots[j], kFactoryButtons[j]);
    r.ButtonSlots[j].ButtonIndex = static_cast<std::uint8_t>(j);
  }
  const std::string name = "Default" + std::to_string(p + 1);
  r.SetName(std::u16string(name.begin(), name.end()));
  r.PointerSpeed.Set(kMiddlePointerSpeed);
  r.EnhancePrecision = 0;
  r.DoubleClickTime.Set(550);
  r.WheelLines.Set(3);
  r.WheelOnePage = 0;
  r.TrailLength.Set(6);
  r.TrailsOn = 0;
  StoreProfileChecksum(r);
  return r;
}

}  // namespace korvane
