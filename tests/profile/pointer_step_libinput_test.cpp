// The ADV page's pointer steps, through the stored pointer speed, on libinput's accel speed.
#include <gtest/gtest.h>

#include <string>

#include "platform/libinput_pointer_mapping.h"
#include "profile/value_scales.h"

namespace korvane {
namespace {

struct StepCase {
  int step;
  int pointerSpeed;
  double accelSpeed;
};

std::string StepName(const testing::TestParamInfo<StepCase>& info) {
  const int s = info.param.step;
  return s < 0 ? "step_minus" + std::to_string(-s) : "step_" + std::to_string(s);
}

class PointerStepMappingTest : public testing::TestWithParam<StepCase> {};

// Every step of the ADV page, through the stored pointer speed, to libinput's accel speed and back.
TEST_P(PointerStepMappingTest, StepReachesLibinputAndComesBack) {
  const StepCase& c = GetParam();
  EXPECT_EQ(PointerSpeedOfStep(c.step), c.pointerSpeed);
  EXPECT_NEAR(AccelSpeedOfPointerSpeed(c.pointerSpeed), c.accelSpeed, 1e-3);
  // The property is a 32-bit float.
  EXPECT_EQ(PointerSpeedOfAccelSpeed(static_cast<float>(c.accelSpeed)), c.pointerSpeed);
  EXPECT_EQ(PointerStepOfSpeed(PointerSpeedOfAccelSpeed(c.accelSpeed)), c.step);
}

INSTANTIATE_TEST_SUITE_P(Steps, PointerStepMappingTest,
                         testing::Values(StepCase{-5, 1, -1.0}, StepCase{-4, 2, -0.889},
                                         StepCase{-3, 4, -0.667}, StepCase{-2, 6, -0.444},
                                         StepCase{-1, 8, -0.222}, StepCase{0, 10, 0.0}, StepCase{1, 12, 0.2},
                                         StepCase{2, 14, 0.4}, StepCase{3, 16, 0.6}, StepCase{4, 18, 0.8},
                                         StepCase{5, 20, 1.0}),
                         StepName);

}  // namespace
}  // namespace korvane
