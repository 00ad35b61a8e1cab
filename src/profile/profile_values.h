#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace korvane {

// The DPI value of each DpiIndex.
constexpr std::array<int, 6> kDpiValueTable = {500, 1000, 2000, 3000, 4000, 7200};

inline std::optional<int> DpiValueOf(std::uint8_t dpiIndex) {
  if (dpiIndex >= kDpiValueTable.size()) return std::nullopt;
  return kDpiValueTable[dpiIndex];
}

// Report rate in Hz of a ReportRate code; nothing for a code the mouse does not know.
inline std::optional<int> ReportRateHz(std::uint8_t code) {
  switch (code) {
    case 1:
      return 125;
    case 2:
      return 250;
    case 4:
      return 500;
    case 8:
      return 1000;
    default:
      return std::nullopt;
  }
}

}  // namespace korvane
