#pragma once

#include <memory>

#include "platform/pointer_system.h"

namespace korvane {

// The pointer settings of the X server: acceleration (as an on/off state) and the threshold
// through the core pointer control. X has no pointer speed, wheel line or trail setting, so those
// cannot be read (and are left alone by whoever applies them). Without a reachable X server
// nothing can be read.
class X11PointerSystem final : public PointerSystem {
 public:
  // Connects to the display named by DISPLAY (or displayName).
  explicit X11PointerSystem(const char* displayName = nullptr);
  ~X11PointerSystem() override;
  X11PointerSystem(const X11PointerSystem&) = delete;
  X11PointerSystem& operator=(const X11PointerSystem&) = delete;

  bool Connected() const { return display_ != nullptr; }

  // Acceleration 0 means the server's factor is 1 (none); any other state a factor above 1.
  // Both thresholds are the server's one threshold; setting takes Threshold1.
  std::optional<MouseParameters> GetMouse() override;
  bool SetMouse(const MouseParameters& parameters) override;
  std::optional<int> GetMouseSpeed() override { return std::nullopt; }
  bool SetMouseSpeed(int) override { return false; }
  std::optional<int> GetWheelScrollLines() override { return std::nullopt; }
  bool SetWheelScrollLines(int) override { return false; }
  std::optional<int> GetMouseTrails() override { return std::nullopt; }
  bool SetMouseTrails(int) override { return false; }

  // The server's acceleration factor as numerator and denominator, and the threshold.
  struct Control {
    int numerator = 1;
    int denominator = 1;
    int threshold = 0;
  };
  std::optional<Control> GetControl();

 private:
  struct DisplayCloser {
    void operator()(void* display) const;
  };
  std::unique_ptr<void, DisplayCloser> display_;
};

}  // namespace korvane
