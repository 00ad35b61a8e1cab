#pragma once

namespace korvane {

struct Point {
  int X = 0;
  int Y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

}  // namespace korvane
