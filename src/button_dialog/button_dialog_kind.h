#pragma once

#include <cstdint>

namespace korvane {

// The variants of the button function dialog.
enum class ButtonDialogKind : std::uint8_t {
  ComboKey = 0,
  MouseFireKey = 1,
  KeyboardFireKey = 2,
  MacroManager = 3,
  MacroSelect = 4,
};

}  // namespace korvane
