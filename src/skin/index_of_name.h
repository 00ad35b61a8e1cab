#pragma once

#include <span>
#include <string_view>

namespace korvane {

// Position of the first entry equal to name (exact, case-sensitive), or -1. Event functions of
// skinned windows map a button's Name to a case number with it.
int IndexOfName(std::string_view name, std::span<const std::string_view> names);

}  // namespace korvane
