/*
 * Feeds battery reports to a monitor and checks the level, picture and animation frame that come
 * out, on a virtual clock that moves only when a test advances it. A reading travels from
 * HandleBatteryReport into an average, and the result comes back through ShowBattery into the list
 * `shown`. Reading 0 stands for charging and starts a 750 ms animation timer; 255 during charging
 * stands for full. The tests of the hidden window play the same steps on two monitors, one visible
 * and one not, and compare them once the second is shown again.
 */
#include "device/battery_monitor.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/param_name.h"
#include "support/virtual_event_loop.h"

namespace korvane {
namespace {

using korvane::test::VirtualEventLoop;
using std::chrono::milliseconds;

struct LimitsCase {
  // The rows agree with volume * percent * 17 / 1200, cut to an integer and then held within 0 to
  // 255: 300 at 50 percent is 212.5, so 212, and 420 is 297.5, cut to 297 and clamped to 255.
  std::int32_t minVol, maxVol, detectPercent;
  BatteryLimits expected;
};
void PrintTo(const LimitsCase& c, std::ostream* os) {
  *os << c.minVol << "/" << c.maxVol << "/" << c.detectPercent;
}

class ComputeBatteryLimitsTest : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(ComputeBatteryLimitsTest, ScalesTruncatesAndClamps) {
  const LimitsCase& c = GetParam();
  EXPECT_EQ(ComputeBatteryLimits(c.minVol, c.maxVol, c.detectPercent), c.expected);
}

// The row 420/300 has its volumes the wrong way round: they scale to 238 and 170, and full is
// lifted to 238 so that it never lies below empty. The last row has products far beyond 32 bits
// and must still end at 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeBatteryLimitsTest,
    ::testing::Values(LimitsCase{300, 420, 50, {212, 255}},  // 297 clamped
                      LimitsCase{300, 360, 40, {170, 204}}, LimitsCase{-100, 100, 50, {0, 70}},
                      LimitsCase{420, 300, 40, {238, 238}},  // full raised to empty
                      LimitsCase{2'000'000'000, 2'000'000'000, 2'000'000'000, {255, 255}}),
    [](const ::testing::TestParamInfo<LimitsCase>& p) {
      return "min" + test::NumberName(p.param.minVol) + "_max" + test::NumberName(p.param.maxVol) +
             "_percent" + test::NumberName(p.param.detectPercent);
    });

TEST(BatteryLowThresholdPercent, FiveStepsAndAboveFiveAsFive) {
  // Each step adds 5 percent, starting from 5 at level 0; level 5 gives 30, and higher values, up
  // to the largest a byte can hold, stay there.
  const int expected[] = {5, 10, 15, 20, 25, 30, 30};
  for (std::uint8_t level = 0; level < 7; ++level)
    EXPECT_EQ(BatteryLowThresholdPercent(level), expected[level]);
  EXPECT_EQ(BatteryLowThresholdPercent(255), 30);
}

// The fixture is itself the view, so what the monitor shows lands in `shown`. The monitor keeps
// references to the loop and the fixture and is therefore declared last: it is built after them
// and destroyed first.
class BatteryMonitorTest : public ::testing::Test, public BatteryView {
 protected:
  void ShowBattery(const BatteryDisplay& display) override { shown.push_back(display); }

  void Report(std::uint8_t reading) {
    // The first byte marks a battery report and the second is the reading.
    const std::uint8_t data[] = {0x75, reading, 0, 0, 0};
    monitor.HandleBatteryReport(data);
  }

  VirtualEventLoop loop;
  std::vector<BatteryDisplay> shown;
  std::uint8_t lowLevel = 2;
  BatteryMonitor monitor{loop, *this, [this] { return lowLevel; }};
};

TEST_F(BatteryMonitorTest, AveragesTheReadings) {
  // The range is widened because 255 lies above the default maximum of 249 and would be dropped
  // otherwise.
  monitor.SetValidRange(0, 255);
  Report(212);
  EXPECT_EQ(monitor.Level(), 212);
  Report(255);
  // (212 + 255) / 2 is 233.5, and the fraction is cut off.
  EXPECT_EQ(monitor.Level(), 233);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.back().level, 233);
  // lowLevel is 2 in the fixture, which maps to 15 percent.
  EXPECT_EQ(shown.back().lowThresholdPercent, 15);
}

TEST_F(BatteryMonitorTest, KeepsSixteenReadings) {
  for (int i = 0; i < 16; ++i) Report(240);
  Report(224);
  // The seventeenth reading pushes out the oldest one, leaving fifteen of 240 and one of 224: 3824
  // / 16 = 239.
  EXPECT_EQ(monitor.Level(), (15 * 240 + 224) / 16);
  for (int i = 0; i < 16; ++i) Report(100);
  EXPECT_EQ(monitor.Level(), 100);
}

TEST_F(BatteryMonitorTest, ChargingReportStartsTheAnimationWithoutChangingTheLevel) {
  for (int i = 0; i < 16; ++i) Report(240);
  const auto shownBefore = shown.size();
  Report(0);
  EXPECT_TRUE(monitor.Charging());
  EXPECT_EQ(monitor.Level(), 240);
  // The charging report itself shows nothing; the view gets its next picture from the animation
  // tick.
  EXPECT_EQ(shown.size(), shownBefore);
  EXPECT_EQ(monitor.BatteryImageName(), "BatteryState0.bmp");  // frame 1
}

TEST_F(BatteryMonitorTest, ReadingsOutsideTheValidRangeAreIgnored) {
  Report(200);
  Report(255);  // not charging, above BatteryValidMax 249
  Report(250);
  EXPECT_EQ(monitor.Level(), 200);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(BatteryMonitorTest, FullReportWhileChargingShowsFull) {
  monitor.SetLimits({212, 255});
  Report(230);
  Report(0);
  // 255 is above the default valid maximum, yet during charging it is taken as the full report
  // instead of being ignored as a reading.
  Report(255);
  EXPECT_FALSE(monitor.Charging());
  EXPECT_EQ(monitor.Level(), 255);
  EXPECT_EQ(shown.back().imageName, "BatteryState6.bmp");
  // With 230 and 255 still in the history the average would be 235, so 220 proves a fresh start.
  Report(220);  // the history was emptied
  EXPECT_EQ(monitor.Level(), 220);
}

TEST_F(BatteryMonitorTest, AnimationCyclesAndEndsOnTheFourthTickWithoutReports) {
  Report(230);
  Report(0);
  // Charging reports every second keep it going; frames 2, 3, ... 7, 1, ...
  std::vector<std::string> images;
  // Reports come every 1000 ms and ticks every 750 ms, so four ticks never pass without a report
  // between them and the animation keeps going.
  for (int second = 0; second < 6; ++second) {
    loop.Advance(milliseconds(1000));
    Report(0);
    images.push_back(shown.back().imageName);
  }
  EXPECT_TRUE(monitor.Charging());
  EXPECT_EQ(images.front(), "BatteryState1.bmp");  // one tick at 750 ms: frame 2
  // Without reports: ticks 1..3 animate, the fourth ends it and the level is unknown.
  loop.Advance(milliseconds(3 * 750));
  EXPECT_TRUE(monitor.Charging());
  loop.Advance(milliseconds(750));
  EXPECT_FALSE(monitor.Charging());
  EXPECT_EQ(monitor.Level(), -1);
  EXPECT_EQ(shown.back().imageName, "BatteryStateNone.bmp");
  EXPECT_EQ(loop.ActiveTimers(), 0u);
}

TEST_F(BatteryMonitorTest, FramesRunFromOneToSevenAndAround) {
  Report(0);
  std::vector<int> frames;
  for (int tick = 0; tick < 8; ++tick) {
    // Without this call the fourth tick would end the animation before the frames had gone round.
    monitor.SetChargerAnimation(true);  // a report: the tick count starts again, the frame goes on
    monitor.OnChargerTimer();
    frames.push_back(monitor.Frame());
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
}

TEST_F(BatteryMonitorTest, TickDoesNothingWhileTheAnimationIsOff) {
  monitor.OnChargerTimer();
  EXPECT_TRUE(shown.empty());
}

// Level -1 means that no report is sent, so the monitor still has no level to show.
struct ImageCase {
  int level;
  const char* image;
};
void PrintTo(const ImageCase& c, std::ostream* os) {
  *os << c.level;
}

class BatteryImageTest : public BatteryMonitorTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(BatteryImageTest, PicksThePictureOfTheLevel) {
  monitor.SetLimits({212, 255});
  monitor.SetValidRange(0, 255);
  if (GetParam().level >= 0) Report(static_cast<std::uint8_t>(GetParam().level));
  EXPECT_EQ(monitor.BatteryImageName(), GetParam().image);
}

// q is (level - empty) / (full - empty), here over 43 steps. The index is one more than the number
// of sevenths q exceeds, and the file number is one less than the index: 18/43 is above 2/7 but
// not 3/7, so index 3 and BatteryState2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatteryImageTest,
    ::testing::Values(ImageCase{-1, "BatteryStateNone.bmp"}, ImageCase{100, "BatteryState0.bmp"},
                      ImageCase{212, "BatteryState0.bmp"}, ImageCase{213, "BatteryState0.bmp"},
                      ImageCase{219, "BatteryState1.bmp"},  // q = 7/43 > 1/7
                      ImageCase{230, "BatteryState2.bmp"},  // q = 18/43: index 3
                      ImageCase{254, "BatteryState6.bmp"},  // q = 42/43 > 6/7: index 7
                      ImageCase{255, "BatteryState6.bmp"}),
    [](const ::testing::TestParamInfo<ImageCase>& p) { return "level" + test::NumberName(p.param.level); });

TEST_F(BatteryMonitorTest, EqualLimitsNeedNoRatio) {
  // Full minus empty is 0 here, so a ratio would divide by zero; the level 249 lies below both
  // limits and gets the lowest picture.
  monitor.SetLimits({255, 255});
  Report(249);
  EXPECT_EQ(monitor.BatteryImageName(), "BatteryState0.bmp");
}

// A monitor on its own virtual clock that records what it shows.
struct ClockedMonitor : BatteryView {
  void ShowBattery(const BatteryDisplay& display) override { shown.push_back(display); }

  VirtualEventLoop loop;
  std::vector<BatteryDisplay> shown;
  // The last argument gives the monitor the time. While hidden it has no timer to count ticks, so
  // elapsed time has to come from this clock.
  BatteryMonitor monitor{loop, *this, [] { return std::uint8_t{2}; }, [this] { return loop.Now(); }};
};

// What arrives while the window is in the tray: after `pause` ms the reading (none: only time).
struct HiddenStep {
  int pause;
  int reading;  // -1: no report
};
struct HiddenCase {
  const char* name;
  std::vector<HiddenStep> steps;
};
void PrintTo(const HiddenCase& c, std::ostream* os) {
  *os << c.name;
}

class BatteryWhileHiddenTest : public ::testing::TestWithParam<HiddenCase> {
 protected:
  static void Play(ClockedMonitor& run, const std::vector<HiddenStep>& steps) {
    for (const HiddenStep& step : steps) {
      run.loop.Advance(milliseconds(step.pause));
      if (step.reading >= 0) {
        const std::uint8_t data[] = {0x75, static_cast<std::uint8_t>(step.reading), 0, 0, 0};
        run.monitor.HandleBatteryReport(data);
      }
    }
  }
};

TEST_P(BatteryWhileHiddenTest, ShowsNothingAndRunsNoTimerUntilShownThenShowsWhatAVisibleOneShows) {
  ClockedMonitor visible;
  ClockedMonitor hidden;
  // Both monitors begin with level 230 and a running animation, so hiding has a timer to stop.
  const std::vector<HiddenStep> start = {{0, 230}, {0, 0}};
  Play(visible, start);
  Play(hidden, start);
  hidden.monitor.SetViewShown(false);
  hidden.shown.clear();

  Play(visible, GetParam().steps);
  Play(hidden, GetParam().steps);
  EXPECT_TRUE(hidden.shown.empty());
  EXPECT_EQ(hidden.loop.ActiveTimers(), 0u);

  hidden.monitor.SetViewShown(true);
  // However many changes were missed, showing the window again brings one display with the final
  // state, not a replay.
  ASSERT_EQ(hidden.shown.size(), 1u);
  ASSERT_FALSE(visible.shown.empty());
  EXPECT_EQ(hidden.shown.back().imageName, visible.shown.back().imageName);
  EXPECT_EQ(hidden.shown.back().level, visible.shown.back().level);
  // The frame must match too, so ticks missed while hidden have to be made up from the elapsed
  // time.
  EXPECT_EQ(hidden.monitor.Frame(), visible.monitor.Frame());
  EXPECT_EQ(hidden.monitor.Charging(), visible.monitor.Charging());
  EXPECT_EQ(hidden.loop.ActiveTimers(), visible.loop.ActiveTimers());
}

// Four ticks take 3000 ms. The pauses of 4000 and 5000 ms therefore outlast the animation, while
// the 1100 ms pause stops between two ticks with charging still on.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatteryWhileHiddenTest,
    ::testing::Values(HiddenCase{"charging_reports_every_second",
                                 {{1000, 0}, {1000, 0}, {1000, 0}, {1000, 0}, {1000, 0}}},
                      HiddenCase{"charging_then_quiet_between_ticks", {{1000, 0}, {1000, 0}, {1100, -1}}},
                      HiddenCase{"reports_stop_and_the_animation_ends", {{1000, 0}, {4000, -1}}},
                      HiddenCase{"full_report_ends_charging", {{1000, 0}, {1000, 255}}},
                      HiddenCase{"animation_ends_then_readings", {{5000, 240}, {1000, 241}}}),
    [](const ::testing::TestParamInfo<HiddenCase>& p) { return std::string(p.param.name); });

TEST(BatteryWhileHidden, ShowingAfterNoChangeShowsNothingNew) {
  ClockedMonitor run;
  const std::uint8_t data[] = {0x75, 230, 0, 0, 0};
  run.monitor.HandleBatteryReport(data);
  run.monitor.SetViewShown(false);
  run.loop.Advance(milliseconds(5000));
  run.monitor.SetViewShown(true);
  // The one entry comes from the report before hiding; five seconds without charging change
  // nothing that would need showing.
  EXPECT_EQ(run.shown.size(), 1u);
}

}  // namespace
}  // namespace korvane
