#pragma once

#include <optional>

namespace korvane {

// The pointer speed of the system settings: 1 (slowest) .. 20 (fastest), 10 the neutral middle
// where the system neither slows nor speeds the pointer.
inline constexpr int kSlowestPointerSpeed = 1;
inline constexpr int kMiddlePointerSpeed = 10;
inline constexpr int kFastestPointerSpeed = 20;

// The mouse parameters of the pointer: two speed thresholds and the acceleration (0 = off).
struct MouseParameters {
  int threshold1 = 0;
  int threshold2 = 0;
  int acceleration = 0;
  friend bool operator==(const MouseParameters&, const MouseParameters&) = default;
};

// The system's pointer settings. A get gives nothing when the system cannot tell the value (it
// has no such setting, or the query failed); a set returns false when it did not take effect. A
// set is permanent for the user's session and announced to running programs where the system
// has such a notion.
class PointerSystem {
 public:
  virtual ~PointerSystem() = default;
  virtual std::optional<MouseParameters> GetMouse() = 0;
  virtual bool SetMouse(const MouseParameters& parameters) = 0;
  // Pointer speed kSlowestPointerSpeed..kFastestPointerSpeed.
  virtual std::optional<int> GetMouseSpeed() = 0;
  virtual bool SetMouseSpeed(int speed) = 0;
  virtual std::optional<int> GetWheelScrollLines() = 0;
  virtual bool SetWheelScrollLines(int lines) = 0;
  // Number of pointer images drawn; 0 and 1 both mean no trails.
  virtual std::optional<int> GetMouseTrails() = 0;
  virtual bool SetMouseTrails(int count) = 0;
};

}  // namespace korvane
