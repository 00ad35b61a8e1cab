// The profile's pointer settings applied to a real X server's pointer.
#include <gtest/gtest.h>

#include "device/pointer_settings.h"
#include "profile/factory_defaults.h"

// Last: Xlib's macros (None, Bool, Status) would break the test framework's headers.
#include "support/x11_pointer_fixtures.h"

namespace korvane {
namespace {

TEST_F(X11PointerSystemTest, ApplierSetsAccelerationAndSkipsTheRest) {
  ASSERT_TRUE(system.SetMouse({4, 4, 1}));
  TProfileRecord profile = FactoryProfile(0);           // no enhanced precision
  EXPECT_FALSE(ApplyPointerSettings(profile, system));  // trails cannot be read
  EXPECT_EQ(system.GetMouse(), (MouseParameters{4, 4, 0}));
}

TEST_F(X11LibinputPointerTest, ApplierReportsWhatTheDesktopTookAndWhatItLacks) {
  X11PointerSystem system;
  TProfileRecord profile = FactoryProfile(0);  // speed 10, no precision, 3 lines, trails off
  profile.PointerSpeed.Set(18);
  const PointerApplyReport report = ApplyPointerSettingsReported(profile, system);
  EXPECT_EQ(report.Of(PointerSetting::EnhancedPrecision), PointerOutcome::Applied);
  EXPECT_EQ(report.Of(PointerSetting::PointerSpeed), PointerOutcome::Applied);
  EXPECT_EQ(report.Of(PointerSetting::WheelLines), PointerOutcome::Lacking);
  EXPECT_EQ(report.Of(PointerSetting::Trails), PointerOutcome::Lacking);
  EXPECT_EQ(report.Of(PointerSetting::DoubleClickTime), PointerOutcome::Lacking);
  EXPECT_NEAR(ReadSpeed(), 0.8f, 1e-6);
  EXPECT_EQ(Read(profileAtom), (std::vector<unsigned char>{0, 1}));
  // Applied again: nothing to change.
  const PointerApplyReport again = ApplyPointerSettingsReported(profile, system);
  EXPECT_EQ(again.Of(PointerSetting::EnhancedPrecision), PointerOutcome::Unchanged);
  EXPECT_EQ(again.Of(PointerSetting::PointerSpeed), PointerOutcome::Unchanged);
}

}  // namespace
}  // namespace korvane
