/*
 * Checks how MakeHitZone turns the numbers of a button line into a zone, and how HitTest decides
 * whether a point belongs to it. The zones are a plain rectangle, a full ring and a ring cut to an
 * arc, each built in its test from a literal line. Many of the points lie on an edge or one pixel
 * off it, so a changed comparison shows up.
 */
#include "skin/hit_zone.h"

#include <gtest/gtest.h>

#include "skin/skin_file.h"

namespace korvane {
namespace {

TEST(HitZoneTest, RectangleFromLine) {
  const HitZone zone = MakeHitZone({"OK", 10, 20, 30, 40});
  // The line gives width and height, while the zone holds right and bottom: 10 + 30 = 40 and 20 +
  // 40 = 60.
  EXPECT_EQ(zone.Bounds, (Rect{10, 20, 40, 60}));
  EXPECT_FALSE(zone.Ring);
  EXPECT_FALSE(zone.Arc);
  EXPECT_EQ(zone.Sweep, 360.0);
  EXPECT_EQ(zone.StartAngle, 0.0);
}

struct RingCase {
  std::string what;
  ButtonLine line;
  bool ring;
  bool arc;
  int midRadius;
  double startAngle;
  double sweep;
};

class RingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingTest, RingAndArcFromTheOptionalNumbers) {
  const RingCase& c = GetParam();
  const HitZone zone = MakeHitZone(c.line);
  EXPECT_EQ(zone.Ring, c.ring);
  EXPECT_EQ(zone.Arc, c.arc);
  EXPECT_EQ(zone.MidRadius, c.midRadius);
  EXPECT_DOUBLE_EQ(zone.StartAngle, c.startAngle);
  EXPECT_DOUBLE_EQ(zone.Sweep, c.sweep);
}

// After the rectangle come the centre, the outer and inner radius, then the arc's start and end
// points. The middle radius is (50 + 30) / 2 = 40. Angles grow clockwise from the right, as y runs
// downwards: (150, 100) to (100, 150) is 0 to 90, and the reverse starts at 90 and sweeps 270. A
// start on the centre counts as angle 0. Numbers that make no ring drop the arc too, while a
// missing arc number drops the arc alone.
INSTANTIATE_TEST_SUITE_P(
    Lines, RingTest,
    ::testing::Values(
        RingCase{"RingWithoutArc", {"R", 50, 50, 100, 100, 100, 100, 50, 30}, true, false, 40, 0.0, 360.0},
        RingCase{"RightThenBelow",
                 {"R", 50, 50, 100, 100, 100, 100, 50, 30, 150, 100, 100, 150},
                 true,
                 true,
                 40,
                 0.0,
                 90.0},
        RingCase{"BelowThenRight",
                 {"R", 50, 50, 100, 100, 100, 100, 50, 30, 100, 150, 150, 100},
                 true,
                 true,
                 40,
                 90.0,
                 270.0},
        RingCase{"StartOnCentre",
                 {"R", 50, 50, 100, 100, 100, 100, 50, 30, 100, 100, 100, 50},
                 true,
                 true,
                 40,
                 0.0,
                 270.0},
        RingCase{"InnerEqualsOuter",
                 {"R", 50, 50, 100, 100, 100, 100, 50, 50, 150, 100, 100, 150},
                 false,
                 false,
                 0,
                 0.0,
                 360.0},
        RingCase{"InnerZero", {"R", 50, 50, 100, 100, 100, 100, 50, 0}, false, false, 0, 0.0, 360.0},
        RingCase{"NegativeCentre", {"R", 50, 50, 100, 100, -1, 100, 50, 30}, false, false, 0, 0.0, 360.0},
        RingCase{"ArcNeedsAllFourPoints",
                 {"R", 50, 50, 100, 100, 100, 100, 50, 30, 150, 100, 100},
                 true,
                 false,
                 40,
                 0.0,
                 360.0}),
    [](const auto& p) { return p.param.what; });

struct HitCase {
  std::string what;
  int x;
  int y;
  bool hit;
};

class RectangleHitTest : public ::testing::TestWithParam<HitCase> {};
TEST_P(RectangleHitTest, BothEndsIncluded) {
  const HitZone zone = MakeHitZone({"OK", 10, 20, 30, 40});
  EXPECT_EQ(HitTest(zone, GetParam().x, GetParam().y, nullptr), GetParam().hit);
}
INSTANTIATE_TEST_SUITE_P(Points, RectangleHitTest,
                         ::testing::Values(HitCase{"TopLeft", 10, 20, true},
                                           HitCase{"BottomRight", 40, 60, true},
                                           HitCase{"Inside", 25, 30, true}, HitCase{"LeftOf", 9, 30, false},
                                           HitCase{"Below", 25, 61, false}),
                         [](const auto& p) { return p.param.what; });

// Ring around (100, 100), radii 30 to 50, in the rectangle (50, 50)-(150, 150).
class RingHitTest : public ::testing::TestWithParam<HitCase> {};
TEST_P(RingHitTest, OnlyBetweenTheRadii) {
  // The distance from (100, 100) decides: 30 and 50 still hit, 29 does not. (52, 52) lies in the
  // rectangle but about 68 away, so it misses.
  const HitZone zone = MakeHitZone({"R", 50, 50, 100, 100, 100, 100, 50, 30});
  EXPECT_EQ(HitTest(zone, GetParam().x, GetParam().y, nullptr), GetParam().hit);
}
INSTANTIATE_TEST_SUITE_P(
    Points, RingHitTest,
    ::testing::Values(HitCase{"Centre", 100, 100, false}, HitCase{"InnerEdge", 130, 100, true},
                      HitCase{"JustInside", 129, 100, false}, HitCase{"OuterEdge", 150, 100, true},
                      HitCase{"CornerOutsideRing", 52, 52, false}, HitCase{"Above", 100, 60, true}),
    [](const auto& p) { return p.param.what; });

// Quarter arc from the right of the centre clockwise to below it.
class ArcHitTest : public ::testing::TestWithParam<HitCase> {};
TEST_P(ArcHitTest, OnlyWithinTheSweep) {
  // (60, 100) and (100, 60) are 40 from the centre and so within the ring, but at 180 and 270
  // degrees, outside the sweep of 0 to 90. Both ends of the sweep count as hits.
  const HitZone zone = MakeHitZone({"R", 50, 50, 100, 100, 100, 100, 50, 30, 150, 100, 100, 150});
  EXPECT_EQ(HitTest(zone, GetParam().x, GetParam().y, nullptr), GetParam().hit);
}
INSTANTIATE_TEST_SUITE_P(Points, ArcHitTest,
                         ::testing::Values(HitCase{"Start", 140, 100, true},
                                           HitCase{"Middle", 128, 128, true}, HitCase{"End", 100, 140, true},
                                           HitCase{"Left", 60, 100, false}, HitCase{"Above", 100, 60, false}),
                         [](const auto& p) { return p.param.what; });

// (140, 90) is about 41 from the centre, within the ring, but near 346 degrees, so only the thumb
// rectangle makes it a hit. The parametrised tests are registered as Points/ArcHitTest, so this
// plain TEST can use the same suite name.
TEST(ArcHitTest, ThumbCountsOutsideTheSweep) {
  const HitZone zone = MakeHitZone({"R", 50, 50, 100, 100, 100, 100, 50, 30, 150, 100, 100, 150});
  const Rect thumb{135, 85, 145, 95};
  EXPECT_FALSE(HitTest(zone, 140, 90, nullptr));
  EXPECT_TRUE(HitTest(zone, 140, 90, &thumb));
}

}  // namespace
}  // namespace korvane
