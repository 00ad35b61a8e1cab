#include "platform/x11_pointer_system.h"

#include <gtest/gtest.h>

#include <cstring>

#include "device/pointer_settings.h"
#include "profile/factory_defaults.h"

// Last: Xlib's macros (None, Bool, Status) would break the test framework's headers.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
// clang-format on

namespace korvane {
namespace {

// Runs against the X server of DISPLAY (ctest also runs it under xvfb-run) and puts its pointer
// control back afterwards.
class X11PointerSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!system.Connected()) GTEST_SKIP() << "no X display";
    original = system.GetMouse();
    ASSERT_TRUE(original);
  }
  void TearDown() override {
    if (original) system.SetMouse(*original);
  }

  X11PointerSystem system;
  std::optional<MouseParameters> original;
};

TEST_F(X11PointerSystemTest, SwitchesAccelerationAndKeepsTheThreshold) {
  ASSERT_TRUE(system.SetMouse({5, 5, 1}));
  EXPECT_EQ(system.GetMouse(), (MouseParameters{5, 5, 1}));
  const auto on = system.GetControl();
  ASSERT_TRUE(on);
  EXPECT_GT(on->numerator, on->denominator);
  ASSERT_TRUE(system.SetMouse({5, 5, 0}));
  EXPECT_EQ(system.GetMouse(), (MouseParameters{5, 5, 0}));
}

TEST_F(X11PointerSystemTest, WhatXHasNotCannotBeRead) {
  EXPECT_EQ(system.GetMouseSpeed(), std::nullopt);
  EXPECT_EQ(system.GetWheelScrollLines(), std::nullopt);
  EXPECT_EQ(system.GetMouseTrails(), std::nullopt);
}

TEST_F(X11PointerSystemTest, ApplierSetsAccelerationAndSkipsTheRest) {
  ASSERT_TRUE(system.SetMouse({4, 4, 1}));
  TProfileRecord profile = FactoryProfile(0);           // no enhanced precision
  EXPECT_FALSE(ApplyPointerSettings(profile, system));  // trails cannot be read
  EXPECT_EQ(system.GetMouse(), (MouseParameters{4, 4, 0}));
}

// A private X server has no libinput devices; this one lends its XTEST pointer the two libinput
// properties, as the libinput driver would give a mouse, and takes them away afterwards. A server
// that has seen libinput (a desktop) is left alone.
class X11LibinputPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) GTEST_SKIP() << "no X display";
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success) GTEST_SKIP() << "no XInput 2";
    if (!X11PointerSystem().LibinputPointers().empty()) GTEST_SKIP() << "a server with libinput devices";
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count && device == 0; ++i)
      if (info[i].use == XISlavePointer) device = info[i].deviceid;
    XIFreeDeviceInfo(info);
    if (device == 0) GTEST_SKIP() << "no pointer device";
    speedAtom = XInternAtom(display, "libinput Accel Speed", False);
    profileAtom = XInternAtom(display, "libinput Accel Profile Enabled", False);
    floatAtom = XInternAtom(display, "FLOAT", False);
    WriteSpeed(0.0f);
    WriteProfile({1, 0});
  }
  void TearDown() override {
    if (display == nullptr) return;
    if (device != 0) {
      XIDeleteProperty(display, device, speedAtom);
      XIDeleteProperty(display, device, profileAtom);
    }
    XCloseDisplay(display);
  }

  void WriteSpeed(float value) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    XIChangeProperty(display, device, speedAtom, floatAtom, 32, XIPropModeReplace,
                     reinterpret_cast<unsigned char*>(&raw), 1);
    XSync(display, False);
  }
  void WriteProfile(std::vector<unsigned char> flags) {
    XIChangeProperty(display, device, profileAtom, XA_INTEGER, 8, XIPropModeReplace, flags.data(),
                     static_cast<int>(flags.size()));
    XSync(display, False);
  }
  std::vector<unsigned char> Read(Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XIGetProperty(display, device, property, 0, 16, False, AnyPropertyType, &type, &format, &items, &after,
                  &data);
    std::vector<unsigned char> bytes(data, data + items * static_cast<unsigned long>(format / 8));
    XFree(data);
    return bytes;
  }
  float ReadSpeed() {
    const auto bytes = Read(speedAtom);
    float value = -9;
    if (bytes.size() == sizeof value) std::memcpy(&value, bytes.data(), sizeof value);
    return value;
  }

  Display* display = nullptr;
  int device = 0;
  Atom speedAtom = None;
  Atom profileAtom = None;
  Atom floatAtom = None;
};

TEST_F(X11LibinputPointerTest, SpeedAndPrecisionGoToTheLibinputProperties) {
  X11PointerSystem system;
  ASSERT_TRUE(system.Connected());
  EXPECT_EQ(system.LibinputPointers(), std::vector<int>{device});
  EXPECT_EQ(system.GetMouseSpeed(), 10);
  ASSERT_TRUE(system.SetMouseSpeed(16));
  EXPECT_NEAR(ReadSpeed(), 0.6f, 1e-6);
  ASSERT_TRUE(system.SetMouseSpeed(1));
  EXPECT_EQ(ReadSpeed(), -1.0f);
  EXPECT_EQ(system.GetMouseSpeed(), 1);
  EXPECT_EQ(system.GetMouse()->acceleration, 1);
  ASSERT_TRUE(system.SetMouse({0, 0, 0}));
  EXPECT_EQ(Read(profileAtom), (std::vector<unsigned char>{0, 1}));
  EXPECT_EQ(system.GetMouse()->acceleration, 0);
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

TEST(X11PointerSystem, WithoutAServerNothingCanBeReadOrSet) {
  X11PointerSystem none(":nonexistent");
  EXPECT_FALSE(none.Connected());
  EXPECT_EQ(none.GetMouse(), std::nullopt);
  EXPECT_FALSE(none.SetMouse({1, 1, 1}));
}

}  // namespace
}  // namespace korvane
