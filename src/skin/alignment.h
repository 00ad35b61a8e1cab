#pragma once

#include <cstdint>

namespace korvane {

// Where a caption stands across its rectangle.
enum class Alignment : std::uint8_t { Left, Center, Right };

}  // namespace korvane
