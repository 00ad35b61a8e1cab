#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/pointer_system.h"

namespace korvane {

// The pointer settings of the X server. Where pointer devices are driven by libinput (their
// "libinput Accel Speed" property, seen through XInput 2), pointer speed goes to that property
// and acceleration picks the adaptive or the flat profile, on every such device but touchpads
// (they keep their own settings, as on other desktops). Without such devices acceleration is the
// core pointer control's (on/off, with the threshold) and there is no pointer speed. X has no wheel
// line or trail setting, so those cannot be read (and are left alone by whoever applies them).
// Devices are looked up at each call, so a mouse plugged in later is covered. Without a
// reachable X server nothing can be read.
class X11PointerSystem final : public PointerSystem {
 public:
  // Connects to the display named by DISPLAY (or displayName).
  explicit X11PointerSystem(const char* displayName = nullptr);
  ~X11PointerSystem() override;
  X11PointerSystem(const X11PointerSystem&) = delete;
  X11PointerSystem& operator=(const X11PointerSystem&) = delete;

  bool Connected() const { return display_ != nullptr; }

  // Acceleration 0 means the flat profile, or the core factor 1 (none); any other state the
  // adaptive profile, or a core factor above 1. Both thresholds are the core pointer's one
  // threshold; setting takes threshold1 (libinput has none).
  std::optional<MouseParameters> GetMouse() override;
  bool SetMouse(const MouseParameters& parameters) override;
  // Pointer speed 1..20 on libinput's accel speed; nothing without libinput devices.
  std::optional<int> GetMouseSpeed() override;
  bool SetMouseSpeed(int speed) override;
  std::optional<int> GetWheelScrollLines() override { return std::nullopt; }
  bool SetWheelScrollLines(int) override { return false; }
  std::optional<int> GetMouseTrails() override { return std::nullopt; }
  bool SetMouseTrails(int) override { return false; }

  // The XInput device ids whose libinput pointer properties the settings go to (empty without
  // XInput 2 or libinput).
  std::vector<int> LibinputPointers();

  // The server's core acceleration factor as numerator and denominator, and the threshold.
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
  std::optional<MouseParameters> GetCoreMouse();
  bool SetCoreMouse(const MouseParameters& parameters);

  std::unique_ptr<void, DisplayCloser> display_;
  bool xinput2_ = false;
};

}  // namespace korvane
