#include "platform/x11_pointer_system.h"

#include <gtest/gtest.h>

#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the test framework's headers.
#include "support/x11_pointer_fixtures.h"

namespace korvane {
namespace {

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

TEST(X11PointerSystem, WithoutAServerNothingCanBeReadOrSet) {
  X11PointerSystem none(":nonexistent");
  EXPECT_FALSE(none.Connected());
  EXPECT_EQ(none.GetMouse(), std::nullopt);
  EXPECT_FALSE(none.SetMouse({1, 1, 1}));
}

}  // namespace
}  // namespace korvane
