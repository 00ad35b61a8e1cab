// The profile's pointer settings on libinput's properties.
#include "platform/libinput_pointer_mapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane {
namespace {

TEST(LibinputPointerMapping, EverySpeedSurvivesAFloatRoundTrip) {
  for (int speed = 1; speed <= 20; ++speed)
    EXPECT_EQ(PointerSpeedOfAccelSpeed(static_cast<float>(AccelSpeedOfPointerSpeed(speed))), speed) << speed;
}

TEST(LibinputPointerMapping, ValuesOutsideTheRangesCountAsTheEnds) {
  EXPECT_EQ(AccelSpeedOfPointerSpeed(0), -1.0);
  EXPECT_EQ(AccelSpeedOfPointerSpeed(25), 1.0);
  EXPECT_EQ(PointerSpeedOfAccelSpeed(-3.0), 1);
  EXPECT_EQ(PointerSpeedOfAccelSpeed(2.0), 20);
  EXPECT_EQ(PointerSpeedOfAccelSpeed(0.04), 10);
}

TEST(LibinputPointerMapping, PrecisionIsTheAdaptiveProfileAndItsAbsenceTheFlatOne) {
  EXPECT_EQ(ProfileFlagsOfAcceleration(true, 2), (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(ProfileFlagsOfAcceleration(false, 2), (std::vector<std::uint8_t>{0, 1}));
  // Newer libinput drivers list a third (custom) profile.
  EXPECT_EQ(ProfileFlagsOfAcceleration(false, 3), (std::vector<std::uint8_t>{0, 1, 0}));
  EXPECT_TRUE(ProfileFlagsOfAcceleration(true, 1).empty());
  EXPECT_TRUE(AccelerationOfProfileFlags(std::vector<std::uint8_t>{1, 0}));
  EXPECT_FALSE(AccelerationOfProfileFlags(std::vector<std::uint8_t>{0, 1, 0}));
  EXPECT_FALSE(AccelerationOfProfileFlags({}));
}

}  // namespace
}  // namespace korvane
