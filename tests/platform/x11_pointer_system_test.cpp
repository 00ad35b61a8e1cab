#include "platform/x11_pointer_system.h"

#include <gtest/gtest.h>

#include "device/pointer_settings.h"
#include "profile/factory_defaults.h"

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

TEST(X11PointerSystem, WithoutAServerNothingCanBeReadOrSet) {
  X11PointerSystem none(":nonexistent");
  EXPECT_FALSE(none.Connected());
  EXPECT_EQ(none.GetMouse(), std::nullopt);
  EXPECT_FALSE(none.SetMouse({1, 1, 1}));
}

}  // namespace
}  // namespace korvane
