// The low-battery notice's decisions over a table of reports, through the battery monitor that
// smooths them, on a virtual clock: a report every 2 s as the mouse sends them.
#include "device/low_battery_notice.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/battery_monitor.h"
#include "support/virtual_event_loop.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr BatteryLimits kLimits{212, 255};
constexpr std::uint8_t kBatteryLowLevel = 2;  // 15 %: low at a level of 218 and below
constexpr std::uint8_t kCharging = 0;

struct Step {
  std::uint8_t reading;
  int times = 1;  // reports in a row, 2 s apart
  bool windowVisible = false;
  seconds before = seconds(0);  // time passed before the first of them
  int notices = 0;              // notices these reports give
};

struct NoticeCase {
  const char* name;
  std::vector<Step> steps;
  bool enabled = true;
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
  *os << c.name;
}

class LowBatteryNoticeTest : public testing::TestWithParam<NoticeCase>, public BatteryView {
 protected:
  void ShowBattery(const BatteryDisplay&) override {}

  test::VirtualEventLoop loop_;
  BatteryMonitor battery_{loop_, *this, [] { return kBatteryLowLevel; }};
  LowBatteryNotice notice_;
  bool windowVisible_ = false;
  int notices_ = 0;
};

TEST_P(LowBatteryNoticeTest, GivesItsNoticesWhereTheTableSays) {
  battery_.SetLimits(kLimits);
  battery_.SetValidRange(0, 249);
  notice_.SetEnabled(GetParam().enabled);
  const auto start = LowBatteryNotice::Clock::time_point{};
  battery_.SetTakenObserver([&](BatteryMonitor::Taken taken) {
    if (taken == BatteryMonitor::Taken::Charging) {
      notice_.OnCharging();
      return;
    }
    const LowBatteryNotice::Reading reading{battery_.Level(), BatteryLowThresholdPercent(kBatteryLowLevel),
                                            kLimits, windowVisible_, start + loop_.Now()};
    if (notice_.OnReading(reading)) ++notices_;
  });
  int row = 0;
  for (const Step& step : GetParam().steps) {
    ++row;
    loop_.Advance(step.before);
    windowVisible_ = step.windowVisible;
    const int before = notices_;
    for (int i = 0; i < step.times; ++i) {
      const std::uint8_t report[] = {0x75, step.reading};
      battery_.HandleBatteryReport(report);
      loop_.Advance(seconds(2));
    }
    EXPECT_EQ(notices_ - before, step.notices) << "row " << row << " (reading " << int(step.reading) << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Readings, LowBatteryNoticeTest,
    testing::Values(
        // 240 x3 then 200: the average reaches 218 at the fourth 200, told once, not again while low.
        NoticeCase{"falls_once_and_stays_low",
                   {{240, 3}, {200, 3}, {200, 1, false, seconds(0), 1}, {200, 20}}},
        // A sleeping mouse's readings (outside the valid range) neither give nor re-arm a notice.
        NoticeCase{
            "asleep_readings_count_for_nothing",
            {{240, 3}, {250, 5}, {253, 5}, {255, 5}, {200, 4, false, seconds(0), 1}, {254, 5}, {200, 5}}},
        // Back above the level re-arms, but a level wavering around it is told once per half hour.
        NoticeCase{"wavering_is_told_once_per_quiet_period",
                   {{240, 3},
                    {200, 4, false, seconds(0), 1},
                    {240, 16},
                    {200, 16},
                    {240, 16, false, minutes(31)},
                    {200, 16, false, seconds(0), 1}}},
        // Charging re-arms at once: the next fall is told, however soon.
        NoticeCase{
            "charging_rearms",
            {{240, 3}, {200, 4, false, seconds(0), 1}, {kCharging, 3}, {200, 1, false, seconds(10), 1}}},
        // The first low level seen with the window open is shown by the gauge: not told, not later
        // either when the window is closed while the level stays low.
        NoticeCase{"first_seen_with_the_window_open", {{200, 3, true}, {200, 10, false}}},
        NoticeCase{"a_fall_with_the_window_open", {{240, 3}, {200, 10, true}, {200, 10, false}}},
        // Low from the first reading with the window closed (a start with "Hide"): told.
        NoticeCase{"low_at_the_first_reading", {{210, 1, false, seconds(0), 1}, {210, 10}}},
        NoticeCase{"switched_off", {{240, 3}, {200, 20}, {kCharging, 3}, {200, 20}}, false},
        NoticeCase{"never_low", {{240, 30}, {219, 30}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LowBatteryNoticeRuleTest, LowAtOrBelowTheThresholdRoundedUpAsTheGaugeDraws) {
  // 218 is 13.95 %, drawn as 14 %: low at 15 %; 219 is 16.3 %, drawn as 17 %.
  EXPECT_TRUE(LowBatteryNotice::IsLow(218, 15, kLimits));
  EXPECT_FALSE(LowBatteryNotice::IsLow(219, 15, kLimits));
  EXPECT_TRUE(LowBatteryNotice::IsLow(100, 5, kLimits));   // below the empty reading: 0 %
  EXPECT_FALSE(LowBatteryNotice::IsLow(-1, 30, kLimits));  // unknown
  EXPECT_EQ(LowBatteryNotice::ShownPercent(218, kLimits), 13);
}

}  // namespace
}  // namespace korvane
